/*
 * Builds the date dialog as one tab widget: the date page first, then the pages that
 * TextStylePages adds. load and store pass the date through both parts. done keeps the current tab
 * in a file-level index for the next dialog.
 */
#include "objects/dialogs/date_property_dialog.h"

#include "objects/dialogs/date_page.h"
#include "objects/dialogs/text_style_pages.h"
#include "objects/date_object.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace poremi {
namespace {

// Remembered until the application exits.
int lastPage = 0;

}  // namespace

DatePropertyDialog::DatePropertyDialog(bool adding, const QString& presetFile, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDateProperty"));
    setWindowTitle(QStringLiteral("日付オブジェクトの設定"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    datePage_ = new DatePage;
    tabs_->addTab(datePage_, QStringLiteral("日付"));
    pages_ = new TextStylePages(tabs_, presetFile);
    // A new date always starts on the date page; otherwise the remembered index is clamped to the
    // tabs that exist.
    tabs_->setCurrentIndex(adding ? 0 : std::clamp(lastPage, 0, tabs_->count() - 1));

    QDialogButtonBox* buttons = makeDialogButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
}

void DatePropertyDialog::setPictureChoice(PictureChoice* choice) { pages_->setPictureChoice(choice); }

void DatePropertyDialog::load(const TLODate& date) {
    datePage_->setValues(date.format(), date.date(), int(date.updateFlag()));
    pages_->load(date);
}

void DatePropertyDialog::store(TLODate& date) const {
    pages_->store(date);
    date.setFormat(datePage_->format());
    date.setDate(datePage_->date());
    date.setUpdateFlag(TDateUpdateFlag(datePage_->updateFlag()));
}

void DatePropertyDialog::accept() {
    // showRefusal decides whether the text pages refuse; when they do, the dialog stays open.
    if (pages_->showRefusal(*tabs_)) return;
    QDialog::accept();
}

void DatePropertyDialog::done(int result) {
    // Saved on cancel as well as on OK, since done runs for both.
    lastPage = tabs_->currentIndex();
    QDialog::done(result);
}

}  // namespace poremi
