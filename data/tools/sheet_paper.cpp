/*
 * Turns a parsed sheet into paper info: either a matrix paper described by one face and one grid,
 * or a free paper with one face item per grid cell. Both forms set the same face attributes from a
 * FaceKind. sheetPaper picks the form by sheet.isMatrix() and then sets the size, name and group,
 * which are common to both.
 */
#include "data/tools/sheet_paper.h"

#include "paper/paper_info.h"

namespace poremi {
namespace {

using namespace papersource;

// Looks the shape up by name with an "fs" prefix, so "Rect" becomes "fsRect", and uses its index
// in faceShapeNames() as the shape.
TFaceShape shapeOf(const FaceKind& kind) { return TFaceShape(faceShapeNames().indexOf(QStringLiteral("fs") + kind.shape)); }

void setFace(TFaceItem& item, const FaceKind& kind, int x, int y) {
    item.setFaceRect({x, y, x + kind.width, y + kind.height});
    item.setFaceShape(shapeOf(kind));
    item.setFacePurpose(kind.purpose);
    item.setFaceMargin(kind.bleed);
    item.setCutCenterWidth(kind.holeWidth);
    item.setCutCenterHeight(kind.holeHeight);
    item.setRoundSize(kind.roundSize);
    item.setCenterShape(kind.barrelHole ? csBarrel : csEllipse);
}

std::unique_ptr<TPaperInfo> matrixPaper(const Sheet& sheet) {
    auto paper = std::make_unique<TMatrixPaperInfo>();
    // Only the first face and its first placement are read in this form.
    const FaceKind& kind = sheet.faces.front().kind;
    const Placement& at = sheet.faces.front().placements.front();
    paper->setLeftOffset(at.x);
    paper->setTopOffset(at.y);
    paper->setFaceWidth(kind.width);
    paper->setFaceHeight(kind.height);
    // The gap between faces is the step minus the face size: a step of 90 for a width of 80 gives
    // 10. A single column or row has no gap.
    paper->setRightMargin(at.columns > 1 ? at.stepX - kind.width : 0);
    paper->setBottomMargin(at.rows > 1 ? at.stepY - kind.height : 0);
    paper->setFaceCountX(at.columns);
    paper->setFaceCountY(at.rows);
    paper->setFaceShape(shapeOf(kind));
    paper->setFacePurpose(kind.purpose);
    paper->setFaceMargin(kind.bleed);
    paper->setCutCenterWidth(kind.holeWidth);
    paper->setCutCenterHeight(kind.holeHeight);
    paper->setRoundSize(kind.roundSize);
    paper->setCenterShape(kind.barrelHole ? csBarrel : csEllipse);
    return paper;
}

std::unique_ptr<TPaperInfo> freePaper(const Sheet& sheet) {
    auto paper = std::make_unique<TFreePaperInfo>();
    // Every cell of every grid becomes its own face, row by row. For example, a 3 x 2 grid at 10
    // 20 with step 90 60 adds faces at x 10, 100 and 190 on rows 20 and 80.
    for (const FaceGroup& group : sheet.faces)
        for (const Placement& at : group.placements)
            for (int row = 0; row < at.rows; ++row)
                for (int column = 0; column < at.columns; ++column)
                    setFace(paper->faces().add(), group.kind, at.x + column * at.stepX, at.y + row * at.stepY);
    return paper;
}

}  // namespace

std::unique_ptr<TPaperInfo> sheetPaper(const Sheet& sheet) {
    std::unique_ptr<TPaperInfo> paper = sheet.isMatrix() ? matrixPaper(sheet) : freePaper(sheet);
    paper->setPhysicalSize(sheet.width, sheet.height);
    paper->setPaperName(sheet.name);
    paper->setGroupName(sheet.group);
    return paper;
}

}  // namespace poremi
