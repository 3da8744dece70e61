/*
 * Holds the paper editor's rules without any widget. It finds a free user paper name by counting
 * up, checks the first page's fields and then the finished layout, and gives the first problem
 * each check meets in a fixed order. It also builds a starting layout sized from the sheet for a
 * fresh matrix or free paper. Saving writes the paper before its extra records.
 */
#include "paper/selection/user_paper.h"

#include "base/format.h"
#include "paper/database/papers.h"
#include "paper/paper_info.h"

namespace poremi {

QString newUserPaperName(const TPapersV2& papers) {
    // The loop has no upper bound and stops at the first number the database lacks, so with the
    // first two numbered names taken it returns the third.
    for (int n = 1;; ++n) {
        const QString name = format(QStringLiteral("ユーザー用紙%d"), {n});
        if (papers.indexOfPaper(name) < 0) return name;
    }
}

QString userPaperNameError(const QString& name, const QString& maker, const QString& group, bool newPaper,
                           const TPapersV2& papers) {
    if (name.isEmpty()) return kPaperNameMissing;
    if (maker.isEmpty()) return kMakerMissing;
    if (group.isEmpty()) return kGroupMissing;
    // Only a new paper must have a name the database lacks, so an edited paper keeps its own name
    // without tripping this check.
    if (newPaper && papers.indexOfPaper(name) >= 0) return kPaperNameTaken;
    return {};
}

void setDefaultMatrixLayout(TMatrixPaperInfo& paper) {
    // Every size uses integer division: a 210 × 297 sheet gets 70 × 74 faces, a top and bottom
    // spacing of 14, and a left and right spacing of 23.
    const int width = paper.width();
    const int height = paper.height();
    paper.setFaceCountX(2);
    paper.setFaceCountY(3);
    paper.setFaceWidth(width / 3);
    paper.setFaceHeight(height / 4);
    paper.setTopOffset(height / 4 / 5);
    paper.setBottomMargin(height / 4 / 5);
    paper.setLeftOffset(width / 9);
    paper.setRightMargin(width / 9);
    paper.setCutCenterWidth(TFaceInfo::kDefaultCutCenterSize);
    paper.setCutCenterHeight(TFaceInfo::kDefaultCutCenterSize);
}

TFaceInfo defaultFreeFace(int sheetWidth, int sheetHeight) {
    const TRect sheet{0, 0, sheetWidth, sheetHeight};
    const int width = sheetWidth / 2;
    const int height = sheetHeight / 4;
    // A 1000 × 800 sheet gets a 500 × 200 face around the centre (500, 400), which is the rect
    // (250, 300, 750, 500).
    const int cx = (sheet.left + sheet.right) / 2;
    const int cy = (sheet.top + sheet.bottom) / 2;
    TFaceInfo face;
    face.faceRect = TRect{cx - width / 2, cy - height / 2, cx - width / 2 + width, cy - height / 2 + height};
    return face;
}

namespace {

// The faces the paper declares, before the cut a paper makes at kMaxFaceCount.
qint64 declaredFaceCount(const TPaperInfo& paper) {
    // The grid is multiplied in 64 bits so a large declared grid cannot overflow before it is
    // compared with kMaxFaceCount; a side of zero or less counts as no faces.
    if (const auto* matrix = dynamic_cast<const TMatrixPaperInfo*>(&paper)) {
        if (matrix->faceCountX() <= 0 || matrix->faceCountY() <= 0) return 0;
        return qint64(matrix->faceCountX()) * matrix->faceCountY();
    }
    if (const auto* free = dynamic_cast<const TFreePaperInfo*>(&paper)) return free->faces().count();
    return paper.getFaceCount();
}

PaperLayoutCheck refused(int face, const QString& message) { return {PaperLayoutCheck::Refused, face, message}; }

}  // namespace

PaperLayoutCheck checkPaperLayout(const TPaperInfo& paper) {
    // Whole-paper problems report face -1. Face problems report the index of the first offending
    // face, while the size message numbers faces from one.
    if (paper.width() <= 0 || paper.height() <= 0) return refused(-1, kBadSheetSize);
    const qint64 count = declaredFaceCount(paper);
    if (count <= 0) return refused(-1, kNoFaces);
    if (count > TPaperInfo::kMaxFaceCount) return refused(-1, format(kTooManyFaces, {TPaperInfo::kMaxFaceCount}));
    for (int i = 0; i < paper.getFaceCount(); ++i) {
        const TRect face = paper.getFaceRect(i);
        if (rectWidth(face) <= 0 || rectHeight(face) <= 0) return refused(i, format(kBadFaceSize, {i + 1}));
    }
    if (const int outside = paper.findFaceOutsidePaper(); outside >= 0) return refused(outside, kFaceOutsidePaper);
    // Overlap is the only outcome that is not a refusal: the caller gets a question to put to the
    // user.
    if (const int overlapping = paper.findOverlappingFace(); overlapping >= 0)
        return {PaperLayoutCheck::Overlapping, overlapping, kFacesOverlap};
    return {};
}

void saveUserPaper(TPapersV2& papers, const TPaperInfo& paper, const TExPaperInfo& extra, const TImagePaperInfo* images) {
    papers.savePaper(paper);
    papers.setExtraInfo(TExInfoBase::kName, extra);
    if (images) papers.setExtraInfo(TImageInfoBase::kName, *images);
}

}  // namespace poremi
