#pragma once
// "ナンバリングの追加" / "ナンバリングの設定": the text before and after the number, the first
// number, the step, the least count of digits and the thousands commas, with the first ten
// numbers as a sample that follows every change.

#include <QtWidgets/QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace poremi {

class TLONumbering;

class TfrmNumbering : public QDialog {
    Q_OBJECT
public:
    TfrmNumbering(bool adding, QWidget* parent = nullptr);

    void load(const TLONumbering& numbering);
    void store(TLONumbering& numbering) const;
    // The sample's lines: the numbers of places 0 to 9.
    QStringList sample() const;

private:
    void updateSample();

    QLineEdit* header_;
    QLineEdit* footer_;
    QSpinBox* start_;
    QSpinBox* step_;
    QSpinBox* lock_;
    QCheckBox* comma_;
    QPlainTextEdit* sample_;
};

}  // namespace poremi
