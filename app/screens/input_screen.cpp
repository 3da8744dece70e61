/*
 * Shows the current label beside a scrollable text-input panel and offers imports that fill the
 * panel from a drive's CD-TEXT, a cue sheet or TOC file, a music folder, the album chooser or an
 * online lookup. Panel edits set the site's modified flag, so the base class's store writes the
 * label back; storing first pushes every field into its object. Each import builds a TMusicInfo
 * and hands it to fill, which passes it to the panel; failures return false, and errors are shown
 * as a message.
 */
#include "app/screens/input_screen.h"

#include "app/module/album_screen_setup.h"
#include "app/screens/free_screen_ribbon.h"
#include "app/screens/label_view.h"
#include "app/screens/step_screen_parts.h"
#include "app/screens/wizard_text_input.h"
#include "base/error.h"
#include "base/user_interface.h"
#include "edit/draw_site.h"
#include "music/album_conversion.h"
#include "music/album_info.h"
#include "music/cd/cd_disc.h"
#include "music/cd/cd_drives.h"
#include "music/cd/cdrdao_toc.h"
#include "music/dialogs/cd_reading_dialogs.h"
#include "music/dialogs/music_folder_progress.h"
#include "music/music_info.h"
#include "music/tags/music_import.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Creates a parentless button; the grid it is added to reparents it.
QPushButton* importButton(const QString& name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

}  // namespace

TfrmQelInput::TfrmQelInput(EditorContext& editor, QWidget* parent) : LabelStepScreen(editor, parent) {
    setObjectName(QStringLiteral("frmQelInput"));

    panel_ = new TfrmQelWizardTextInput;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("InputScroll"));
    scroll->setWidget(panel_);
    scroll->setWidgetResizable(true);
    // Marking the site modified is what makes the base class's store write the label back;
    // invalidating repaints the view with the new text.
    connect(panel_, &TfrmQelWizardTextInput::objectsChanged, this, [this] {
        site().setModified(true);
        site().invalidateObjects();
    });

    auto* group = new QGroupBox(QStringLiteral("文字入力"));
    group->setObjectName(QStringLiteral("InputPanel"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(scroll, 1);
    groupLayout->addWidget(makeImportButtons());

    auto* middle = new QHBoxLayout;
    middle->setSpacing(8);
    middle->addWidget(&view(), 1);
    middle->addWidget(group, 1);

    const StepNavigation navigation =
        makeStepNavigation(*this, QStringLiteral("ラベルの文字を入力してください。CDやフォルダから取り込むこともできます。"),
                           QStringLiteral("actQelEditTemplate"), QStringLiteral("actQelEditFree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(makeStepRibbon(*this, {QStringLiteral("メニュー"), QStringLiteral("テンプレート"), QStringLiteral("文字入力")}));
    layout->addLayout(middle, 1);
    layout->addWidget(navigation.bar);
}

TfrmQelInput::~TfrmQelInput() = default;

// Bulk edit and clear-all go straight to the panel; the other buttons run the imports below.
QWidget* TfrmQelInput::makeImportButtons() {
    auto* group = new QGroupBox(QStringLiteral("取込み"));
    auto* layout = new QGridLayout(group);
    QPushButton* cdText = importButton(QStringLiteral("CdTextButton"), QStringLiteral("CD TEXT"),
                                       QStringLiteral("ドライブのCDからCD TEXTを読み込みます"));
    QPushButton* discFile = importButton(QStringLiteral("DiscFileButton"), QStringLiteral("キューシート..."),
                                         QStringLiteral("キューシートかcdrdaoのTOCファイルのCD TEXTを読み込みます"));
    QPushButton* folder = importButton(QStringLiteral("FolderButton"), QStringLiteral("フォルダ"),
                                       QStringLiteral("フォルダの音楽ファイルのタグを読み込みます（Shiftを押しながらでファイル名をそのまま使います）"));
    QPushButton* album = importButton(QStringLiteral("AlbumButton"), QStringLiteral("アルバム"), QStringLiteral("アルバムから読み込みます"));
    QPushButton* cddb = importButton(QStringLiteral("CddbButton"), QStringLiteral("CDDB"), QStringLiteral("CDDBから読み込みます"));
    QPushButton* bulk = importButton(QStringLiteral("BulkEditButton"), QStringLiteral("一括編集"), QStringLiteral("まとめて編集します"));
    QPushButton* clear = importButton(QStringLiteral("ClearAllButton"), QStringLiteral("すべて削除"), QStringLiteral("すべての項目を空にします"));
    connect(album, &QPushButton::clicked, this, [this] { importAlbum(); });
    connect(cddb, &QPushButton::clicked, this, [this] { importCddb(); });
    connect(cdText, &QPushButton::clicked, this, [this] { importCdText(); });
    connect(discFile, &QPushButton::clicked, this, [this] { importDiscFile(); });
    connect(folder, &QPushButton::clicked, this, [this] { importFolder(); });
    connect(bulk, &QPushButton::clicked, this, [this] { panel_->bulkEdit(); });
    connect(clear, &QPushButton::clicked, this, [this] { panel_->clearAll(); });
    layout->addWidget(cdText, 0, 0);
    layout->addWidget(discFile, 0, 1);
    layout->addWidget(folder, 0, 2);
    layout->addWidget(album, 1, 0);
    layout->addWidget(cddb, 1, 1);
    layout->addWidget(bulk, 1, 2);
    layout->addWidget(clear, 2, 2);
    return group;
}

// The panel is rebuilt from the objects on the site; the false argument is passed through to
// collectObjects unchanged.
void TfrmQelInput::loaded() { panel_->build(site().collectObjects(false)); }

// Runs before the base class checks the modified flag, so fields still being typed are applied and
// counted.
void TfrmQelInput::storing() { panel_->applyAll(); }

void TfrmQelInput::fill(const TMusicInfo& music) { panel_->fillFromMusicInfo(music); }

void TfrmQelInput::showError(const QString& message) { userInterface().showMessage(message); }

bool TfrmQelInput::importCdText() {
    TMusicInfo music;
    if (!readCdTextWithProgress(music, this)) return false;
    fill(music);
    return true;
}

// Reading the file may throw; that error, and a disc without CD-TEXT, are shown, and nothing is
// filled.
bool TfrmQelInput::importDiscFile() {
    FileQuestion question;
    question.kind = FileQuestion::Kind::Open;
    question.title = QStringLiteral("キューシートの選択");
    question.filter = QStringLiteral("キューシート・TOCファイル (*.cue;*.toc)|*.cue;*.toc|すべてのファイル(*.*)|*.*");
    const std::optional<FileAnswer> answer = userInterface().askFileName(question);
    if (!answer || answer->fileName.isEmpty()) return false;
    TMusicInfo music;
    try {
        const CdDisc disc = readRippedDisc(answer->fileName);
        if (!disc.hasText()) {
            showError(noCdTextMessage());
            return false;
        }
        CdDiscToMusicInfo(disc, music);
    } catch (const Exception& error) {
        showError(error.message());
        return false;
    }
    fill(music);
    return true;
}

bool TfrmQelInput::importAlbum() {
    TAlbumInfo album;
    // backgrounds_ may be null; it is passed through to the album chooser unchanged.
    if (!chooseAlbum(album, this, backgrounds_)) return false;
    TMusicInfo music;
    AlbumToMusicInfo(album, music);
    fill(music);
    return true;
}

bool TfrmQelInput::importCddb() {
    bool found = false;
    // found is captured by reference, so the result is true only when the callback runs before
    // lookUpAlbumOnline returns.
    lookUpAlbumOnline(this, [this, &found](const FoundAlbum& album) {
        TMusicInfo music;
        AlbumToMusicInfo(*album.album, music);
        fill(music);
        found = true;
    });
    return found;
}

bool TfrmQelInput::importFolder() {
    TMusicInfo music;
    // musicFolder_ is passed by address, so the import can read and change it from one call to the
    // next.
    if (!importChosenMusicFolder(music, this, &musicFolder_)) return false;
    fill(music);
    return true;
}

}  // namespace poremi
