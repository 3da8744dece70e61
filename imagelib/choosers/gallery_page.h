#pragma once
// The base of the pages that show picture files as thumbnails: the browser over a list of
// files, the warning that takes its place when the files are missing, an optional size choice,
// and the selected file, which the loader reads when the choice is taken.

#include "imagelib/choosers/chooser_page.h"
#include "imagelib/choosers/picture_sources.h"
#include "imagelib/file_image_pack.h"

#include <memory>

class QComboBox;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace poremi {

class TfrmImageBrowser;
class ThumbnailProvider;

// The files of a folder (not its subfolders, hidden entries or its thumbnail file "Preview.ic"),
// sorted by name ignoring case.
QStringList filesOfFolder(const QString& folder);

class GalleryPage : public ChooserPage {
    Q_OBJECT
public:
    GalleryPage(const PictureSources& sources, QWidget* parent);
    ~GalleryPage() override;

    // The selected file (native path); empty when none is.
    QString selectedFile() const;
    bool hasChoice() const override { return !selectedFile().isEmpty(); }
    void takeChoice(const PictureLoader& loader, TPictureEx& picture) const override;

    TfrmImageBrowser* browser() const { return browser_; }
    const QStringList& files() const { return pack_.fileNames(); }
    bool showsWarning() const;
    QString warningText() const;
    // The size choice ("サイズ"), when the page offers one.
    QComboBox* sizeChoice() const { return sizeChoice_; }

protected:
    void showFiles(const QStringList& files);
    // In place of the thumbnails, with nothing to choose.
    void showWarning(const QString& text);
    // The warning of missing data: the application's text naming the folder and what provides it.
    void showMissing(const QString& relativePath, const QString& displayName);
    // The row above the browser that the page fills.
    QVBoxLayout* controls() const { return controls_; }
    // "サイズ": 50x50, 100x100, 150x150 or 200x200 thumbnails, starting at startSize.
    void addSizeChoice(int startSize);
    const PictureSources& sources() const { return sources_; }

private:
    const PictureSources& sources_;
    std::unique_ptr<ThumbnailProvider> provider_;
    TFileImagePack pack_;
    QVBoxLayout* controls_;
    QStackedWidget* body_;
    TfrmImageBrowser* browser_;
    QLabel* warning_;
    QComboBox* sizeChoice_ = nullptr;
    int current_ = -1;
};

}  // namespace poremi
