#pragma once
// The labels of the open document that a picture (a release's cover art) can become the
// background of: the label being edited first, then every jewel-case front with a design of
// its own. The main window provides them; the album screen offers them.

#include <QtCore/QStringList>

class QImage;

namespace poremi {

class LabelBackgrounds {
public:
    virtual ~LabelBackgrounds() = default;
    // The labels' captions; empty while the document has no paper.
    virtual QStringList captions() const = 0;
    // The picture, held to the picture size limit and cut to the label's aspect, covers the
    // label of that index; on the label being edited this is one undo step. Raises Exception.
    virtual void apply(int index, const QImage& picture) = 0;
};

}  // namespace poremi
