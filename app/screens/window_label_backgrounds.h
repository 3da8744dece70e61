#pragma once
// The labels of the main window's document that a picture can become the background of: the
// current label, edited on the hosted screen's site when it has one, and the jewel-case fronts
// of the current sheet that have a design of their own, changed in the document.

#include "app/module/label_backgrounds.h"

#include <vector>

namespace poremi {

class TfrmMain;

class WindowLabelBackgrounds final : public LabelBackgrounds {
public:
    explicit WindowLabelBackgrounds(TfrmMain& window) : window_(window) {}

    QStringList captions() const override;
    void apply(int index, const QImage& picture) override;

private:
    // The faces offered, the current one first.
    std::vector<int> faces() const;

    TfrmMain& window_;
};

}  // namespace poremi
