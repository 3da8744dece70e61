#pragma once
// A dialog that edits a list of texts, one a line (the groups, the makers, the order of the
// papers in the maintenance mode).

#include <QtWidgets/QDialog>

class QPlainTextEdit;

namespace poremi {

class TextLinesDialog : public QDialog {
    Q_OBJECT
public:
    TextLinesDialog(const QString& title, const QStringList& lines, QWidget* parent = nullptr);

    // The lines as edited, without empty ones.
    QStringList lines() const;
    QPlainTextEdit& editor() const { return *text_; }

private:
    QPlainTextEdit* text_;
};

}  // namespace poremi
