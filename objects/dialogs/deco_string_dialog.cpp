/*
 * Builds the decorated-string dialog and its designer. Each font number from decoGlyphs() becomes
 * a list row with a rendered sample, with the number kept in Qt::UserRole. load selects the row
 * and the alignment by value, and store reads them back. The designer makes sure glyphs are
 * installed before the generic DialogEditor opens the dialog.
 */
#include "objects/dialogs/deco_string_dialog.h"

#include "base/native_path.h"
#include "base/user_interface.h"
#include "objects/deco_string.h"
#include "widgets/dialog_buttons.h"

#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

const QString kSample = QStringLiteral("AaBb12!");
constexpr int kSampleHeight = 36;

// A font's sample in its own glyphs.
QPixmap samplePicture(int fontNo) {
    TImageFont font;
    font.setFontNo(fontNo);
    font.setHeight(kSampleHeight);
    // The width is at least 1, so a sample that measures 0 wide still gives a valid pixmap.
    QPixmap picture(std::max(1, font.textSize(kSample).width()), kSampleHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    font.drawText(painter, 0, 0, kSample);
    return picture;
}

}  // namespace

TfrmDecoStringProperty::TfrmDecoStringProperty(bool adding, QWidget* parent) : QDialog(parent), adding_(adding) {
    setObjectName(QStringLiteral("frmDecoStringProperty"));
    setWindowTitle(adding ? QStringLiteral("飾り文字の追加") : QStringLiteral("飾り文字の編集・設定"));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("edtText"));
    text_->setToolTip(QStringLiteral("A～Z、a～z、0～9、?、!と空白が使えます"));
    fonts_ = new QListWidget(this);
    fonts_->setObjectName(QStringLiteral("lstFonts"));
    fonts_->setIconSize(QSize(220, kSampleHeight));
    for (int fontNo : decoGlyphs().fontNumbers()) {
        auto* item = new QListWidgetItem(QIcon(samplePicture(fontNo)), QString::number(fontNo), fonts_);
        item->setData(Qt::UserRole, fontNo);
    }
    auto* alignGroup = new QGroupBox(QStringLiteral("配置"), this);
    auto* alignRow = new QHBoxLayout(alignGroup);
    align_ = new QButtonGroup(this);
    const QString names[] = {QStringLiteral("左揃え"), QStringLiteral("中央揃え"), QStringLiteral("右揃え"), QStringLiteral("均等割付")};
    // Button ids 0 to 3, in this order, are the alignment values that load and store exchange with
    // the string.
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(names[i], alignGroup);
        align_->addButton(button, i);
        alignRow->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("文字列"), this));
    layout->addWidget(text_);
    layout->addWidget(new QLabel(QStringLiteral("書体"), this));
    layout->addWidget(fonts_, 1);
    layout->addWidget(alignGroup);
    layout->addWidget(makeDialogButtons(*this));
    resize(420, 420);
}

void TfrmDecoStringProperty::load(const TLODecoString& string) {
    text_->setText(string.text());
    // The loop keeps going after a match, so when numbers repeat, the last matching row is
    // selected.
    for (int row = 0; row < fonts_->count(); ++row)
        if (fonts_->item(row)->data(Qt::UserRole).toInt() == string.fontNo()) fonts_->setCurrentRow(row);
    // A font number that is not in the list falls back to the first font, so store has a font
    // whenever any exists.
    if (!fonts_->currentItem() && fonts_->count() > 0) fonts_->setCurrentRow(0);
    // An alignment outside 0–3 has no button and leaves every button unchecked.
    if (QAbstractButton* button = align_->button(string.align())) button->setChecked(true);
}

void TfrmDecoStringProperty::store(TLODecoString& string) const {
    if (fonts_->currentItem()) string.setFontNo(fonts_->currentItem()->data(Qt::UserRole).toInt());
    // checkedId is -1 when nothing is checked, and that is stored as 0, the first alignment.
    string.setAlign(std::max(0, align_->checkedId()));
    string.setText(text_->text());
    // Runs after setText, so the size is measured on the new text.
    if (adding_) string.sizeFromText();
}

void TfrmDecoStringProperty::accept() {
    if (text_->text().isEmpty()) {
        userInterface().showMessage(QStringLiteral("文字列が入力されていません"));
        // Focus returns to the text for correction, and returning here skips QDialog::accept.
        return text_->setFocus();
    }
    if (!TLODecoString::isDrawable(text_->text())) {
        userInterface().showMessage(QStringLiteral("飾り文字には「A～Z、a～z、0～9、?、!」しか使えません"));
        return text_->setFocus();
    }
    QDialog::accept();
}

bool TDODecoStringEditor::edit(TDrawObject& object, TActionList& history, bool& cancelled) {
    if (!dynamic_cast<TLODecoString*>(&object)) return false;
    // The folder is looked for only while no font is installed, and only when a locator was given.
    if (decoGlyphs().fontNumbers().isEmpty() && locateDataFolder_) {
        const QString folder = locateDataFolder_(DecoGlyphSource::kFolder, DecoGlyphSource::kFolderName);
        if (!folder.isEmpty()) installDecoGlyphs(std::make_shared<DecoGlyphSource>(toNativePath(folder)));
    }
    // With still no fonts, no dialog is shown; returning true with cancelled set tells the caller
    // the object was handled.
    if (decoGlyphs().fontNumbers().isEmpty()) {
        cancelled = true;
        return true;
    }
    // DialogEditor makes the dialog with adding set when the string has no site.
    return DialogEditor::edit(object, history, cancelled);
}

}  // namespace poremi
