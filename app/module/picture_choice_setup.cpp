/*
 * Builds the shared modal picture chooser from the frame and the settings. It gets a loader with
 * the configured size limit and a Photo CD chooser, a scanner dialog, data-folder lookups through
 * the frame, and a folder history kept under a settings key. The size limit and the file
 * extensions are read once, when the chooser is made. The lambdas hold the frame by reference, so
 * the frame must outlive the chooser.
 */
#include "app/module/picture_choice_setup.h"

#include "base/native_path.h"
#include "core/app_frame.h"
#include "core/history_manager.h"
#include "core/settings.h"
#include "imagelib/photocd/dialogs/photo_cd_dialog.h"
#include "imagelib/scanner/scanner_window.h"

#include <QtWidgets/QApplication>

namespace poremi {

namespace {

// The folders of "$(UserImageHistory)".
class SettingsFolderHistory : public FolderHistory {
public:
    SettingsFolderHistory() {
        folders_.setRegistryKey(QStringLiteral("$(UserImageHistory)"));
        folders_.setClearHistoryCaption(QStringLiteral("履歴の消去"));
    }
    QStringList items() override { return folders_.items(); }
    void add(const QString& folder) override { folders_.add(folder); }
    void clear() override { folders_.clearAll(); }

private:
    THistoryManager folders_;
};

// The size and colours chosen for Photo CD pictures, for the life of the process.
PhotoCdChoices& photoCdChoices() {
    // A function-local static, built on first use, keeps the last choices from one dialog to the
    // next.
    static PhotoCdChoices choices;
    return choices;
}

std::optional<QImage> scanPicture(QWidget* parent) {
    TfrmTwain window(parent);
    // A cancelled scan gives no picture.
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return window.picture();
}

}  // namespace

std::shared_ptr<ModalPictureChoice> makePictureChoice(TAppFrame& frame) {
    PictureSources sources;
    sources.loader = PictureLoader(setting::read(setting::ImageLimitSize));
    sources.loader.setPhotoCdChooser(
        [](const QString& path) { return choosePhotoCdPicture(path, photoCdChoices(), QApplication::activeWindow()); });
    sources.acquireScan = scanPicture;
    // The frame answers the program's "\\" paths; the choosers open files by native ones.
    sources.locateDataFolder = [&frame](const QString& relativePath) {
        // An empty folder argument is passed on to the frame as it is.
        return toNativePath(frame.locateDataFolder(relativePath, QString()));
    };
    sources.missingDataText = [&frame](const QString& relativePath, const QString& displayName) {
        return frame.missingDataMessage(relativePath, displayName);
    };
    sources.pictureExtensions = frame.expandMacros(QStringLiteral("$(ImageFileExtentions)"));
    sources.folderHistory = std::make_shared<SettingsFolderHistory>();
    return std::make_shared<ModalPictureChoice>(std::move(sources));
}

}  // namespace poremi
