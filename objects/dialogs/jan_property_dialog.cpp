/*
 * Builds the JAN property dialog with three tabs: digits and flags, the digits' font, and
 * position. load fills it from a barcode and store writes it back. accept checks the digits
 * through acceptedDigits, and store calls that again, so 7- or 12-digit input is stored with its
 * check digit appended. done saves the open tab in a file-level variable that the next non-adding
 * dialog starts on.
 */
#include "objects/dialogs/jan_property_dialog.h"

#include "base/user_interface.h"
#include "objects/dialogs/fill_panel_parts.h"
#include "objects/dialogs/position_panel.h"
#include "objects/jan_code.h"
#include "objects/jan_object.h"
#include "render/text/font_library.h"
#include "widgets/color_grid.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace poremi {
namespace {

// Remembered until the application exits.
int lastJanPage = 0;

// Sizes offered in the list; the box is editable, so other numbers can be typed.
const int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 48, 72};

bool allAsciiDigits(const QString& text) {
    // An empty text passes this test and is judged by the length and validity checks that follow.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Double-byte characters and half-width katakana cannot be typed or pasted.
QString withoutWideCharacters(const QString& text) {
    // Keeps only code units below 0x80; both halves of a surrogate pair are dropped.
    QString kept;
    for (const QChar c : text)
        if (c.unicode() < 0x80) kept += c;
    return kept;
}

}  // namespace

TfrmJANCodeProperty::TfrmJANCodeProperty(bool adding, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmJANCodeProperty"));
    setWindowTitle(adding ? QStringLiteral("バーコードの追加") : QStringLiteral("バーコードの編集・設定"));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));

    auto* codePage = new QWidget;
    auto* codeLayout = new QVBoxLayout(codePage);
    auto* codeGroup = new QGroupBox(QStringLiteral("バーコード"));
    auto* codeGroupLayout = new QVBoxLayout(codeGroup);
    digits_ = new QLineEdit;
    digits_->setObjectName(QStringLiteral("edtJANCode"));
    digits_->setToolTip(QStringLiteral("バーコードを入力します"));
    // textEdited fires only on user input, so the setText inside the handler does not trigger it
    // again.
    connect(digits_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString kept = withoutWideCharacters(text);
        if (kept == text) return;
        // The cursor moves back by the number of removed characters. Example: in "12３4" with the
        // cursor after "３" (position 3), the kept text is "124" and the cursor goes to 2; the
        // clamp keeps it at 0 or more.
        const int cursor = digits_->cursorPosition() - int(text.size() - kept.size());
        digits_->setText(kept);
        digits_->setCursorPosition(std::max(0, cursor));
    });
    codeGroupLayout->addWidget(digits_);
    codeLayout->addWidget(codeGroup);
    showNumber_ = new QCheckBox(QStringLiteral("数字表示"));
    showNumber_->setObjectName(QStringLiteral("chkShowNumber"));
    showFrame_ = new QCheckBox(QStringLiteral("枠線表示"));
    showFrame_->setObjectName(QStringLiteral("chkShowFrame"));
    codeLayout->addWidget(showNumber_);
    codeLayout->addWidget(showFrame_);
    codeLayout->addStretch();
    tabs_->addTab(codePage, QStringLiteral("バーコード"));

    auto* fontPage = new QWidget;
    auto* fontLayout = new QFormLayout(fontPage);
    fontName_ = new QComboBox;
    fontName_->setObjectName(QStringLiteral("cmbFontName"));
    fontName_->setEditable(true);
    // The list is editable, so a font name outside it can still be entered.
    fontName_->addItems(FontLibrary::instance().usableFonts());
    fontSize_ = new QComboBox;
    fontSize_->setObjectName(QStringLiteral("cmbFontSize"));
    fontSize_->setEditable(true);
    for (const int size : kFontSizes) fontSize_->addItem(QString::number(size));
    textColor_ = new GridColorButton;
    textColor_->setObjectName(QStringLiteral("btnTextColor"));
    fontLayout->addRow(QStringLiteral("フォント名"), fontName_);
    fontLayout->addRow(QStringLiteral("サイズ"), fontSize_);
    fontLayout->addRow(QStringLiteral("文字色"), textColor_);
    tabs_->addTab(fontPage, QStringLiteral("数字の書体"));
    position_ = new PositionPanel;
    position_->setObjectName(QStringLiteral("position"));
    tabs_->addTab(position_, QStringLiteral("位置"));
    // The clamp keeps a remembered index valid for this dialog's three tabs.
    tabs_->setCurrentIndex(adding ? 0 : std::clamp(lastJanPage, 0, tabs_->count() - 1));

    // Enter anywhere acts as OK.
    QDialogButtonBox* buttons = makeDialogButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
}

void TfrmJANCodeProperty::load(const TLOJANCode& code) {
    digits_->setText(code.janCode());
    showNumber_->setChecked(code.showNumber());
    showFrame_->setChecked(code.showFrame());
    fontName_->setCurrentText(code.font().name());
    fontSize_->setCurrentText(QString::number(code.font().size()));
    textColor_->setColor(code.font().color());
    // The position tab reads its values from the barcode itself.
    position_->loadFrom(code);
}

QString TfrmJANCodeProperty::acceptedDigits() const {
    const QString text = digits_->text();
    // Any non-digit makes the result empty, which accept rejects.
    if (!allAsciiDigits(text)) return {};
    // A 7-digit input becomes 8 digits and a 12-digit input becomes 13, by appending the computed
    // check digit.
    if (text.size() == 7 || text.size() == 12) return text + QString::number(checkDigit(text));
    // Other lengths are accepted only as they stand, and only when isValidJAN approves them.
    return isValidJAN(text) ? text : QString();
}

void TfrmJANCodeProperty::accept() {
    if (acceptedDigits().isEmpty()) {
        userInterface().showMessage(QStringLiteral("バーコードが正しくありません。"));
        // The dialog stays open with focus on the digits so they can be corrected.
        digits_->setFocus();
        return;
    }
    QDialog::accept();
}

void TfrmJANCodeProperty::done(int result) {
    // done runs for OK, Cancel and closing alike, so the tab is remembered however the dialog
    // ends.
    lastJanPage = tabs_->currentIndex();
    QDialog::done(result);
}

void TfrmJANCodeProperty::store(TLOJANCode& code) const {
    // Held for the whole method, so every setter below runs inside one bracket of the barcode's
    // change notification.
    ChangeBracket bracket(code.changeNotify());
    position_->writeTo(code);
    code.setJANCode(acceptedDigits());
    code.setShowNumber(showNumber_->isChecked());
    code.setShowFrame(showFrame_->isChecked());
    // Starts from the current font so that bold, italic and any other fields the dialog does not
    // show are kept.
    TPointBasedFont font = code.font();
    font.setColor(textColor_->color());
    const QString name = fontName_->currentText().trimmed();
    // A blank name keeps the previous font name.
    if (!name.isEmpty()) font.setName(name);
    bool isNumber = false;
    const int size = fontSize_->currentText().trimmed().toInt(&isNumber);
    // Non-numeric or non-positive text keeps the previous size.
    if (isNumber && size > 0) font.setSize(size);
    // The character set follows the face the library finds for the name and style; if none is
    // found, the old charset stays.
    if (const auto face = FontLibrary::instance().face(font.name(), font.bold(), font.italic()))
        font.setCharset(std::uint8_t(face->source().charset));
    code.setFont(font);
}

}  // namespace poremi
