#pragma once
// The templates of a genre folder that fit a label: every label of the folder's documents
// (".lbx", ".lbz", ".wqv") whose face has the wanted type and, when the wanted face has a size,
// the same aspect class. Files that do not read are left out without a message.

#include "render/geometry/rect.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace poremi {

class TPaperInfo;

// 0 for nearly square (0.9 < width / height < 1.1, bounds excluded), 1 for wide, 2 for tall.
int aspectClass(const TRect& rect);

// The name the collection's index and the scan know a face by: its purpose, or the name of its
// shape for a face without one.
QString faceTypeName(const TPaperInfo& paper, int face);

// What a template has to fit. The type name "*" takes any face type; an empty rectangle takes
// any proportions.
struct TemplateFace {
    QString typeName;
    TRect rect;
};
TemplateFace templateFaceOf(const TPaperInfo& paper, int face);

struct TTemplateInfo {
    QString fileName;
    int sheetIndex = 0;
    int labelIndex = 0;
    // The file as a whole: none of its labels fitted and any face type was asked for.
    bool wholeFile = false;
};

class TTemplateList {
public:
    // Clears the list and fills it from the folder's template documents; with no face every
    // label fits. Sorted by file name ignoring case.
    void scan(const QString& folder, const std::optional<TemplateFace>& face);
    // The labels of one document that fit; appended in sheet and label order.
    void scanFile(const QString& fileName, const std::optional<TemplateFace>& face);

    int count() const { return int(items_.size()); }
    const TTemplateInfo& items(int index) const { return items_.at(std::size_t(index)); }
    void clear() { items_.clear(); }

private:
    std::vector<TTemplateInfo> items_;
};

}  // namespace poremi
