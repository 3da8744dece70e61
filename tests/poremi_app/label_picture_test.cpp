// The current label drawn as a picture (the thumbnail command, the picture export): a label away
// from the sheet's corner shows its own design where it is, as its objects are kept relative
// to the face.

#include "app/module/class_registration.h"
#include "app/screens/model/label_export.h"
#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"
#include "objects/shape_rect.h"
#include "paper/paper_info.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>

namespace poremi {
namespace {

TEST(LabelPicture, aLabelAwayFromTheSheetsCornerShowsItsDesignInPlace) {
    registerAllClasses();
    TMatrixPaperInfo paper;
    paper.setPhysicalSize(2100, 2970);
    paper.setLeftOffset(300);
    paper.setTopOffset(200);
    paper.setFaceWidth(800);
    paper.setFaceHeight(600);
    paper.setFaceCountX(1);
    paper.setFaceCountY(1);
    TLabelData document(nullptr);
    document.changePaper(paper);
    // A black block over the label's top-left quarter.
    OwnedObjectList objects;
    auto block = std::make_unique<TLORect>();
    block->setRect({0, 0, 400, 300});
    block->setFrameWidth(0);
    block->setFillInside(true);
    block->fillColorObject().setColor(0);
    objects.add(std::move(block));
    document.saveLabelObjects(0, objects.list());

    const QImage picture = renderCurrentLabel(document);
    ASSERT_FALSE(picture.isNull());
    EXPECT_LT(qGray(picture.pixel(5, 5)), 40) << "the block at the label's corner";
    EXPECT_LT(qGray(picture.pixel(picture.width() / 2 - 5, picture.height() / 2 - 5)), 40);
    EXPECT_GT(qGray(picture.pixel(picture.width() / 2 + 5, picture.height() / 2 + 5)), 215) << "nothing beyond it";
}

}  // namespace
}  // namespace poremi
