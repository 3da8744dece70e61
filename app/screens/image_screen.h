#pragma once
// The image screen: one picture, from a file or the clipboard, becomes the background of the
// whole current label. The label is shown but never edited directly; the screen leads on to
// the free-design screen once the label has a background.

#include "app/screens/label_step_screen.h"
#include "core/history_manager.h"
#include "render/raster/image_data.h"

#include <QtCore/QStringList>
#include <memory>

class QMenu;
class QPushButton;
class QToolButton;

namespace poremi {

class EditorContext;

class CoalescedRefresh;
class PictureChoice;
class TPicture;

class TfrmQelImage final : public LabelStepScreen {
    Q_OBJECT
public:
    // The filter of the picture dialog.
    static const QString kPictureFilter;

    // The screen edits within the window's editing context.
    explicit TfrmQelImage(EditorContext& editor, QWidget* parent = nullptr);
    ~TfrmQelImage() override;

    ScreenKind kind() const override { return ScreenKind::Image; }
    // The picture the background shows, with its clip.
    const TImageData& picture() const { return picture_; }
    const QString& startFolder() const { return startFolder_; }
    THistoryManager& imageFolders() { return folders_; }
    // The image-folder history's menu: the folders, then "履歴の消去".
    QMenu* folderMenu() const;
    // The screen's "編集(&E)" menu, shown in the window's menu bar while the screen is hosted.
    QMenu* editMenu() const { return editMenu_; }

    // Asks for a picture file starting in folder and makes it the background; false when the
    // question was cancelled or the file did not load (the loader's error is shown).
    bool chooseFile(const QString& folder);
    // Asks the picture-file browser for a picture and makes it the background; false when it
    // was cancelled (or the program has no frame to find the pictures with).
    bool chooseFromList();
    // Scans a picture and makes it the background; false when the scan was cancelled.
    bool scanPicture();
    // Makes the clipboard's picture the background; false when it holds none that loads.
    bool takeClipboardPicture();
    // Updates the commands now instead of when the event loop is next idle.
    void refreshNow();

protected:
    bool event(QEvent* event) override;

private:
    void loaded() override;
    QWidget* makePictureButtons();
    QWidget* makeRibbon();
    QWidget* makeNavigation();
    void createEditMenu();
    // Puts the edit menu into the menu bar of the main window the screen is placed in.
    void showEditMenu();
    void takePicture(const TPicture& picture);
    void showLoaderError(const QString& message);
    void refreshCommands();
    // Runs a command of the main window by its name, when it is enabled.
    void runWindowCommand(const QString& name);

    TImageData picture_;
    THistoryManager folders_;
    QString startFolder_;
    std::shared_ptr<PictureChoice> pictures_;

    QWidget* preview_ = nullptr;
    QToolButton* folderButton_ = nullptr;
    QPushButton* clipboard_ = nullptr;
    QPushButton* next_ = nullptr;
    QToolButton* ribbonArrange_ = nullptr;
    QMenu* editMenu_ = nullptr;
    CoalescedRefresh* refresh_ = nullptr;
};

}  // namespace poremi
