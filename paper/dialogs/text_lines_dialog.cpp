/*
 * Shows a list of strings joined by newlines in an unwrapped plain-text editor above the shared
 * dialog buttons, and splits the edited text back into a list on request.
 */
#include "paper/dialogs/text_lines_dialog.h"

#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

TextLinesDialog::TextLinesDialog(const QString& title, const QStringList& lines, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TextLinesDialog"));
    setWindowTitle(title);
    text_ = new QPlainTextEdit(lines.join(QLatin1Char('\n')), this);
    text_->setObjectName(QStringLiteral("memLines"));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(makeDialogButtons(*this));
    resize(420, 400);
}

QStringList TextLinesDialog::lines() const {
    // Only '\n' separates lines and only zero-length parts are dropped, so a line of spaces is
    // kept and a trailing newline adds nothing.
    return text_->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace poremi
