#pragma once
// The chooser page of scanners: "取り込み" runs the acquisition window and shows the picture it
// delivered, which is then the page's choice.

#include "imagelib/choosers/chooser_page.h"
#include "imagelib/choosers/picture_sources.h"

class QLabel;

namespace poremi {

class ScannerPage : public ChooserPage {
    Q_OBJECT
public:
    ScannerPage(const PictureSources& sources, QWidget* parent = nullptr);

    bool hasChoice() const override { return !scanned_.isNull(); }
    void takeChoice(const PictureLoader& loader, TPictureEx& picture) const override;
    // What "取り込み" does.
    void acquire();

    // The tab's caption.
    static const QString kCaption;  // "SANE"

private:
    void showScan();

    const PictureSources& sources_;
    QImage scanned_;
    QLabel* view_;
};

}  // namespace poremi
