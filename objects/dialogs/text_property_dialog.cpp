/*
 * Shows a text's lines on a first page, "文字", followed by the style pages that TextStylePages adds
 * to the same tab widget, and wizard input settings when the text has them. load keeps the loaded
 * lines and whether the text is bound to a field, so store can tell whether the lines were edited.
 * accept checks the lines first, then asks the style pages whether they refuse. done remembers the
 * open tab for the next dialog in the process. Music imports and the bulk edit both replace the
 * editor's whole text.
 */
#include "objects/dialogs/text_property_dialog.h"

#include "base/user_interface.h"
#include "music/bulkedit/dialogs/edit_input_list_dialog.h"
#include "objects/dialogs/text_music_imports.h"
#include "objects/dialogs/text_style_pages.h"
#include "objects/text_object.h"
#include "objects/wizard_text.h"
#include "widgets/dialog_buttons.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace poremi {
namespace {

// Remembered until the application exits.
int lastPage = 0;

}  // namespace

TfrmTextProperty::TfrmTextProperty(bool adding, const QString& presetFile, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTextProperty"));
    setWindowTitle(adding ? QStringLiteral("文字の追加") : QStringLiteral("文字の編集・設定"));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    linesPage_ = new QWidget;
    auto* linesLayout = new QVBoxLayout(linesPage_);
    auto* caption = new QLabel(QStringLiteral("文字(&T)"));
    lines_ = new QPlainTextEdit;
    lines_->setObjectName(QStringLiteral("memText"));
    lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Return starts a new line there; Ctrl+Return confirms the dialog.
    lines_->installEventFilter(this);
    caption->setBuddy(lines_);
    linesLayout->addWidget(caption);
    linesLayout->addWidget(lines_, 1);
    // The music imports work once the application hands them in; "一括編集" while there is text.
    auto* imports = new QGroupBox(QStringLiteral("取込み・一括編集"));
    auto* importLayout = new QHBoxLayout(imports);
    // Import buttons start disabled and are enabled only by setMusicImports with a non-null
    // provider. A click replaces the text only when the provider returns lines; otherwise the
    // editor is left as it is.
    const auto addImport = [this, importLayout](const QString& caption, TextMusicImports::Source source) {
        auto* button = new QPushButton(caption);
        button->setEnabled(false);
        importLayout->addWidget(button);
        importButtons_.append(button);
        connect(button, &QPushButton::clicked, this, [this, source] {
            if (const std::optional<QStringList> lines = imports_->importLines(source, this))
                lines_->setPlainText(lines->join(u'\n'));
        });
    };
    addImport(QStringLiteral("フォルダ"), TextMusicImports::Source::Folder);
    addImport(QStringLiteral("CD TEXT"), TextMusicImports::Source::CdText);
    // Inserted between the imports so it sits mid-row. It is enabled by the textChanged connection
    // below, e.g. once load puts non-empty lines in.
    bulkEdit_ = new QPushButton(QStringLiteral("一括編集"));
    bulkEdit_->setEnabled(false);
    importLayout->addWidget(bulkEdit_);
    addImport(QStringLiteral("アルバム"), TextMusicImports::Source::Album);
    addImport(QStringLiteral("CDDB"), TextMusicImports::Source::Cddb);
    bulkEdit_->setObjectName(QStringLiteral("btnBulkEdit"));
    connect(lines_, &QPlainTextEdit::textChanged, this, [this] { bulkEdit_->setEnabled(!lines_->toPlainText().isEmpty()); });
    connect(bulkEdit_, &QPushButton::clicked, this, &TfrmTextProperty::editLinesInBulk);
    linesLayout->addWidget(imports);
    wizardGroup_ = new QGroupBox(QStringLiteral("ウイザード設定"));
    wizardGroup_->setObjectName(QStringLiteral("WizardGroup"));
    auto* wizardLayout = new QGridLayout(wizardGroup_);
    wizardInput_ = new QCheckBox(QStringLiteral("ユーザー入力項目"));
    wizardInput_->setObjectName(QStringLiteral("chkWizInputEnable"));
    wizardCaption_ = new QLineEdit;
    wizardCaption_->setObjectName(QStringLiteral("edtWizInputCaption"));
    auto* captionLabel = new QLabel(QStringLiteral("入力キャプション"));
    captionLabel->setBuddy(wizardCaption_);
    wizardLayout->addWidget(wizardInput_, 0, 0, 1, 2);
    wizardLayout->addWidget(captionLabel, 1, 0);
    wizardLayout->addWidget(wizardCaption_, 1, 1);
    // Only wizard texts have these.
    wizardGroup_->hide();
    linesLayout->addWidget(wizardGroup_);
    tabs_->addTab(linesPage_, QStringLiteral("文字"));
    pages_ = new TextStylePages(tabs_, presetFile);
    // The index is clamped after the style pages were added, since they count as tabs; with the
    // six tabs a remembered 9 becomes 5.
    tabs_->setCurrentIndex(adding ? 0 : std::clamp(lastPage, 0, tabs_->count() - 1));

    QDialogButtonBox* buttons = makeDialogButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
}

QStringList TfrmTextProperty::lines() const {
    const QString text = lines_->toPlainText();
    // Splitting an empty string would give one empty line, so empty text gives an empty list
    // instead.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TfrmTextProperty::setPictureChoice(PictureChoice* choice) { pages_->setPictureChoice(choice); }
void TfrmTextProperty::setMusicImports(TextMusicImports* imports) {
    imports_ = imports;
    for (QPushButton* button : importButtons_) button->setEnabled(imports_ != nullptr);
}

void TfrmTextProperty::load(const TLOText& text) {
    loadedLines_ = text.text();
    // A positive field number counts as bound, and accept then lets the lines stay empty.
    bound_ = text.fieldNo() > 0;
    lines_->setPlainText(loadedLines_.join(u'\n'));
    pages_->load(text);
    // Only texts that also implement IDOWizardInput show the wizard group; for others it stays
    // hidden and nothing else is read.
    const auto* wizard = dynamic_cast<const IDOWizardInput*>(&text);
    wizardGroup_->setVisible(wizard != nullptr);
    if (!wizard) return;
    wizardInput_->setChecked(wizard->wizInputEnable());
    wizardCaption_->setText(wizard->wizInputCaption());
}

void TfrmTextProperty::store(TLOText& text) const {
    pages_->store(text);
    const QStringList edited = lines();
    // Only edited lines are written, and writing them sets the field number to 0. A bound text
    // whose lines were left alone keeps its field.
    if (edited != loadedLines_) {
        text.setText(edited);
        text.setFieldNo(0);
    }
    if (auto* wizard = dynamic_cast<IDOWizardInput*>(&text)) {
        wizard->setWizInputEnable(wizardInput_->isChecked());
        wizard->setWizInputCaption(wizardCaption_->text());
    }
}

void TfrmTextProperty::editLinesInBulk() {
    const QStringList current = lines();
    QStringList numbers;
    // The names are the line numbers from 1; e.g. three lines get "1", "2" and "3".
    for (qsizetype line = 1; line <= current.size(); ++line) numbers.append(QString::number(line));
    TfrmEditInputList dialog(this);
    dialog.load(numbers, current);
    // Cancelling the bulk edit leaves the lines as they were.
    if (dialog.exec() == QDialog::Accepted) lines_->setPlainText(dialog.values().join(u'\n'));
}

bool TfrmTextProperty::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lines_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Control with either Return or the keypad Enter accepts. Without Control the key goes on
        // to the editor as a new line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers().testFlag(Qt::ControlModifier)) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmTextProperty::accept() {
    // A text bound to a field may have no lines. An unbound one is sent back to the lines page
    // with a message and the editor focused.
    if (lines_->toPlainText().isEmpty() && !bound_) {
        tabs_->setCurrentWidget(linesPage_);
        userInterface().showMessage(QStringLiteral("文字が入力されていません"));
        lines_->setFocus();
        return;
    }
    // The style pages may still refuse, and they switch to their own page when they do.
    if (pages_->showRefusal(*tabs_)) return;
    QDialog::accept();
}

void TfrmTextProperty::done(int result) {
    // done runs for both OK and cancel, so the page is remembered either way.
    lastPage = tabs_->currentIndex();
    QDialog::done(result);
}

}  // namespace poremi
