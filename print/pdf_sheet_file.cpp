#include "print/pdf_sheet_file.h"

#include "base/error.h"
#include "base/native_path.h"
#include "paper/paper_info.h"
#include "print/pdf_exact_page.h"

#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

namespace poremi {
namespace {

Exception cannotCreate(const QString& fileName) {
    return Exception(QStringLiteral("「%1」を作成できません").arg(fileName));
}

}  // namespace

QPageSize pageSizeOfPaper(const TPaperInfo& paper) {
    const QSizeF size(paper.physicalWidth() / 10.0, paper.physicalHeight() / 10.0);
    const QPageSize::PageSizeId id = QPageSize::id(size, QPageSize::Millimeter, QPageSize::ExactMatch);
    if (id != QPageSize::Custom) return QPageSize(id);
    // Qt's pages are whole points: the writer draws on the sheet rounded up, and the file's
    // pages are cut to the exact sheet when it is written out.
    return QPageSize(wholePagePoints(paper.physicalWidth(), paper.physicalHeight()), paper.paperName(), QPageSize::ExactMatch);
}

PdfSheetFile::PdfSheetFile(const QString& fileName, const TPaperInfo& paper, const QString& title, int resolution)
    : fileName_(fileName), resolution_(resolution), file_(toNativePath(fileName)) {
    if (paper.physicalWidth() <= 0 || paper.physicalHeight() <= 0) throw cannotCreate(fileName);
    if (!file_.open(QIODevice::WriteOnly)) throw cannotCreate(fileName);
    // Standard sizes too are whole points in Qt (B5 is 0.2 mm off): every sheet is drawn
    // into raw_ first and copied with its exact page size.
    const QPageSize size(wholePagePoints(paper.physicalWidth(), paper.physicalHeight()), paper.paperName(),
                         QPageSize::ExactMatch);
    exactPoints_ = exactPagePoints(paper.physicalWidth(), paper.physicalHeight());
    if (!raw_.open()) throw cannotCreate(fileName);
    writer_ = std::make_unique<QPdfWriter>(&raw_);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("Poremi"));
    writer_->setResolution(resolution);
    writer_->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0)));
    wholePoints_ = writer_->pageLayout().fullRectPoints().size();
    if (!painter_.begin(writer_.get())) throw cannotCreate(fileName);
}

PdfSheetFile::~PdfSheetFile() {
    if (painter_.isActive()) painter_.end();
    file_.cancelWriting();
}

void PdfSheetFile::newPage() { writer_->newPage(); }

void PdfSheetFile::commit() {
    if (!painter_.end()) throw cannotCreate(fileName_);
    raw_.flush();
    if (!writeWithExactPages(raw_, wholePoints_, exactPoints_, file_) || !file_.commit())
        throw cannotCreate(fileName_);
}

}  // namespace poremi
