#pragma once
// The labels of a document that a picture can become the background of: the current label,
// edited on the site that shows it when there is one, and the jewel-case fronts of the current
// sheet that have a design of their own, changed in the document.

#include "app/module/label_backgrounds.h"

#include <functional>
#include <vector>

namespace poremi {

class TDrawSite;
class TLabelData;

class DocumentLabelBackgrounds final : public LabelBackgrounds {
public:
    // The document as it is now, and the site on which its current label is edited (none).
    DocumentLabelBackgrounds(std::function<TLabelData&()> document, std::function<TDrawSite*()> site)
        : document_(std::move(document)), site_(std::move(site)) {}

    QStringList captions() const override;
    void apply(int index, const QImage& picture) override;

private:
    // The faces offered, the current one first.
    std::vector<int> faces() const;

    std::function<TLabelData&()> document_;
    std::function<TDrawSite*()> site_;
};

}  // namespace poremi
