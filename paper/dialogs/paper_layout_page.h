#pragma once
// The layout page of the paper editor, "用紙の編集・登録-2/3-ラベルのレイアウト": labels of one
// size in rows and columns, or labels of different sizes placed freely.

#include <QtWidgets/QWidget>

class QRadioButton;
class QToolButton;

namespace poremi {

class TfrmEditPaper20 : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("用紙の編集・登録-2/3-ラベルのレイアウト");

    explicit TfrmEditPaper20(QWidget* parent = nullptr);

    bool matrixChosen() const;
    void choose(bool matrix);

    QRadioButton& matrixButton() const { return *matrix_; }
    QRadioButton& freeButton() const { return *free_; }

signals:
    // A choice was double-clicked: the editor goes on.
    void chosenTwice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* matrix_;
    QRadioButton* free_;
};

}  // namespace poremi
