/*
 * Offers the two layout kinds, each as a radio button paired with a picture button and a
 * description. The matrix pair takes rows 0–1 of a grid and the free pair rows 2–3. A click on a
 * picture checks its radio button. A double click on a picture or a radio button is caught by this
 * widget's event filter, which checks that kind and emits chosenTwice. Each watched widget stores
 * the kind it stands for as a dynamic property, so one filter serves all four.
 */
#include "paper/dialogs/paper_layout_page.h"

#include <QtCore/QEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace poremi {
namespace {

// Which choice a picture or radio button stands for.
constexpr char kMatrixChoice[] = "matrixChoice";

}  // namespace

TfrmEditPaper20::TfrmEditPaper20(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmEditPaper20"));
    auto* grid = new QGridLayout(this);
    const auto addChoice = [&](bool matrix, const QString& caption, const QString& text, const QString& picture,
                               const QString& name) {
        auto* pictureButton = new QToolButton(this);
        pictureButton->setIcon(QIcon(picture));
        pictureButton->setIconSize(QSize(72, 72));
        pictureButton->setAutoRaise(true);
        auto* choice = new QRadioButton(caption, this);
        choice->setObjectName(name);
        auto* description = new QLabel(text, this);
        description->setWordWrap(true);
        // Tying the connection to choice ends it when the radio button goes.
        connect(pictureButton, &QToolButton::clicked, choice, [choice] { choice->setChecked(true); });
        const int row = matrix ? 0 : 2;
        for (QWidget* w : {static_cast<QWidget*>(pictureButton), static_cast<QWidget*>(choice)}) {
            // The property records which kind this widget stands for, and the filter installed
            // next reads it back on a double click.
            w->setProperty(kMatrixChoice, matrix);
            w->installEventFilter(this);
        }
        grid->addWidget(pictureButton, row, 0, 2, 1);
        grid->addWidget(choice, row, 1);
        grid->addWidget(description, row + 1, 1);
        return choice;
    };
    matrix_ = addChoice(true, QStringLiteral("繰り返しラベル(&M)"),
                        QStringLiteral("2×3(6面)のように同じ大きさのラベルが規則正しく並んでいる用紙"),
                        QStringLiteral(":/poremi/paper/layout_matrix.svg"), QStringLiteral("rbMatrix"));
    free_ = addChoice(false, QStringLiteral("フリーラベル(&R)"), QStringLiteral("大きさの異なるラベルが不規則に並んでいる用紙"),
                      QStringLiteral(":/poremi/paper/layout_free.svg"), QStringLiteral("rbFree"));
    grid->setColumnStretch(1, 1);
    // The stretching empty row 4 keeps both choices pushed to the top.
    grid->setRowStretch(4, 1);
    // The matrix kind is preselected until the editor calls choose.
    matrix_->setChecked(true);
}

bool TfrmEditPaper20::matrixChosen() const { return matrix_->isChecked(); }

// Radio buttons with one parent are exclusive by default, so checking one unchecks the other.
void TfrmEditPaper20::choose(bool matrix) { (matrix ? matrix_ : free_)->setChecked(true); }

bool TfrmEditPaper20::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        choose(watched->property(kMatrixChoice).toBool());
        emit chosenTwice();
        // Returning true consumes the double click, so the watched widget does not handle it too.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace poremi
