#pragma once
// The preview of a sheet on a paper view: every face drawn with its outline and cut line, and
// the paper's template designs laid on the faces as a print job places them (turned a quarter
// for a landscape sheet). It never edits.

#include "document/model/editor_context.h"

#include <QtWidgets/QFrame>
#include <memory>
#include <vector>

namespace poremi {

class TDrawObject;
class TImagePaperInfo;
class TPaperInfo;
class TPaperSite;

class PaperPreview : public QFrame {
    Q_OBJECT
public:
    explicit PaperPreview(QWidget* parent = nullptr);
    ~PaperPreview() override;

    // Shows a copy of the paper in its orientation, with the designs when given; none shows
    // nothing.
    void setPaper(const TPaperInfo* paper, const TImagePaperInfo* designs = nullptr);
    const TPaperInfo* paper() const { return paper_.get(); }
    TPaperSite& site() const { return *site_; }
    // The design objects laid on the faces, in face order.
    const std::vector<TDrawObject*>& designObjects() const { return designs_; }

    QSize sizeHint() const override { return {220, 280}; }

private:
    void clearDesigns();

    EditorContext editor_;
    std::unique_ptr<TPaperInfo> paper_;
    TPaperSite* site_ = nullptr;
    std::vector<TDrawObject*> designs_;
};

}  // namespace poremi
