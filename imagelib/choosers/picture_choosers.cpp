/*
 * Builds the modal choosers as tabbed dialogs of ChooserPages that all write into one TPictureEx.
 * A page's choiceChanged makes the dialog recompute OK from the current tab. A page's
 * choiceActivated accepts only when that page is on the current tab. accept asks the current page
 * to take its choice through the loader, and closes only when that succeeded. The concrete
 * choosers differ only in caption, object name, which pages they add and the tab they open on.
 */
#include "imagelib/choosers/picture_choosers.h"

#include "base/user_interface.h"
#include "imagelib/choosers/clipboard_page.h"
#include "imagelib/choosers/gallery_browsers.h"
#include "imagelib/choosers/image_file_browser.h"
#include "imagelib/choosers/scanner_page.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

PictureChooser::PictureChooser(const PictureSources& sources, const QString& caption, QWidget* parent)
    : QDialog(parent), sources_(sources) {
    setWindowTitle(caption);
    tabs_ = new QTabWidget(this);
    tabs_->tabBar()->setToolTip(QStringLiteral("取り込むイラストの種類を切替えます"));
    QDialogButtonBox* buttons = makeDialogButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(tabs_, &QTabWidget::currentChanged, this, &PictureChooser::updateOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);
    resize(640, 520);
    // With no pages yet currentPage is null, so OK starts disabled.
    updateOk();
}

void PictureChooser::addPage(ChooserPage* page, const QString& caption) {
    tabs_->addTab(page, caption);
    // A change on a page that is not on the current tab still runs updateOk, which looks only at
    // the current tab.
    connect(page, &ChooserPage::choiceChanged, this, &PictureChooser::updateOk);
    connect(page, &ChooserPage::choiceActivated, this, [this, page] {
        // Activation from a page that is not on the current tab is ignored.
        if (page == currentPage()) accept();
    });
    // Recomputed after each page, because the first tab added becomes the current one.
    updateOk();
}

// Null when there is no tab, or when the current widget is not a ChooserPage.
ChooserPage* PictureChooser::currentPage() const { return qobject_cast<ChooserPage*>(tabs_->currentWidget()); }

ChooserPage* PictureChooser::page(const QString& caption) const {
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabText(i) == caption) return qobject_cast<ChooserPage*>(tabs_->widget(i));
    return nullptr;
}

void PictureChooser::updateOk() {
    const ChooserPage* shown = currentPage();
    ok_->setEnabled(shown && shown->hasChoice());
}

void PictureChooser::accept() {
    ChooserPage* shown = currentPage();
    // accept keeps its own guard because a double click or a direct call reaches it without going
    // through the OK button's state.
    if (!shown || !shown->hasChoice()) return;
    try {
        // takeChoice writes into picture_. A cancel from the page keeps the dialog open silently;
        // any other Exception is shown and the dialog stays open; other exception types propagate.
        shown->takeChoice(sources_.loader, picture_);
    } catch (const PictureChoiceCancelled&) {
        return;
    } catch (const Exception& error) {
        userInterface().showMessage(error.message());
        return;
    }
    QDialog::accept();
}

TfrmIllust2::TfrmIllust2(const PictureSources& sources, PictureSourceKind kind, QWidget* parent)
    : PictureChooser(sources, QStringLiteral("イラストの選択"), parent), kind_(kind) {
    setObjectName(QStringLiteral("frmIllust2"));
    if (kind == PictureSourceKind::Illustration) {
        addPage(new TfrmOnePointBrowser(sources, this), QStringLiteral("イラスト集"));
    } else {
        // Every kind other than Illustration, Twain included, becomes File, and sourceKind reports
        // File.
        kind_ = PictureSourceKind::File;
        addPage(new TfrmImageFileBrowser(sources, this), QStringLiteral("ファイル"));
        addPage(new ClipboardPage(this), QStringLiteral("クリップボード"));
    }
}

TfrmSelectUserImage::TfrmSelectUserImage(const PictureSources& sources, QWidget* parent)
    : PictureChooser(sources, QStringLiteral("イラストの選択"), parent) {
    setObjectName(QStringLiteral("frmSelectUserImage"));
    addPage(new TfrmImageFileBrowser(sources, this), QStringLiteral("ファイル"));
    addPage(new ClipboardPage(this), QStringLiteral("クリップボード"));
    // The scanner tab is added only when the sources have a scan callback.
    if (sources.acquireScan) addPage(new ScannerPage(sources, this), ScannerPage::kCaption);
}

TfrmBackground2::TfrmBackground2(const PictureSources& sources, QWidget* parent)
    : PictureChooser(sources, QStringLiteral("背景柄の選択"), parent) {
    setObjectName(QStringLiteral("frmBackground2"));
    addPage(new TfrmBackImageBrowser(sources, this), QStringLiteral("背景集"));
    addPage(new TfrmImageFileBrowser(sources, this), QStringLiteral("ファイル"));
    addPage(new ClipboardPage(this), QStringLiteral("クリップボード"));
    if (sources.acquireScan) addPage(new ScannerPage(sources, this), ScannerPage::kCaption);
    // Index 1 is "ファイル", because "背景集" was added first at index 0.
    tabs()->setCurrentIndex(1);
}

TfrmSelectMark::TfrmSelectMark(const PictureSources& sources, const QString& currentImageId, QWidget* parent)
    : PictureChooser(sources, QStringLiteral("カラーマークの選択"), parent) {
    setObjectName(QStringLiteral("frmSelectMark"));
    addPage(new MarkGallery(sources, currentImageId, this), QStringLiteral("カラーマーク"));
}

TfrmIllustView::TfrmIllustView(const PictureSources& sources, QWidget* parent)
    : PictureChooser(sources, QStringLiteral("イラストの選択"), parent) {
    setObjectName(QStringLiteral("frmIllustView"));
    addPage(new TfrmImageFileBrowser(sources, this), QStringLiteral("ファイル"));
}

}  // namespace poremi
