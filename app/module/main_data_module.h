#pragma once
// The main data module: installs the purpose validator, registers every persisted class,
// creates the application frame with the application's macro table and start-up conditions,
// and opens the paper database for the window.

#include "core/app_frame.h"
#include "imagelib/image_cache.h"
#include "paper/database/paper_database_startup.h"
#include "paper/product_info.h"
#include "paper/purpose.h"

#include <memory>

namespace poremi {

class MainDataModule {
public:
    explicit MainDataModule(const FrameEnvironment& environment = FrameEnvironment::current());
    ~MainDataModule();

    TAppFrame& frame() { return *frame_; }

    // The application's database files, from the frame's macros.
    PaperDatabaseFiles paperDatabaseFiles();
    // Opens the thumbnail cache "$(ImageCacheFile)" with the settings' limit; never fails.
    void openImageCache();
    TImageCacheStorage& imageCache() { return imageCache_; }
    // Puts the thumbnails made in this run in place.
    void closeImageCache() { imageCache_.close(); }

    // Opens the paper database, merging a waiting update; failures raise the error to show.
    void openPapers(const PaperDatabaseFeedback& feedback = {});
    // The open database; only after openPapers().
    TPapersV2& papers() { return *papers_; }
    // Writes the database back when it changed; failures raise.
    void closePapers();

    // Initialises the product store of this run; a failure raises the message that names its
    // file.
    void openProducts();
    // The product store; only after openProducts().
    TProductDB& products() { return products_; }

private:
    // The decorated-character fonts of the installation; empty when missing.
    QString decoFontFolder();

    TCDLabelPurposeValidator purposeValidator_;
    std::unique_ptr<TAppFrame> frame_;
    std::unique_ptr<TPapersV2> papers_;
    TProductDB products_;
    TImageCacheStorage imageCache_;
};

}  // namespace poremi
