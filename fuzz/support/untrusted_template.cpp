/*
 * Parses the bytes as a gLabels template file and builds each template's paper. The process aborts
 * if a paper's face count is outside 1 to kMaxFaceCount, if a face lies outside the sheet, or if a
 * face lacks a positive width and height.
 */
#include "fuzz/support/untrusted_template.h"

#include "base/error.h"
#include "paper/glabels/glabels_template.h"

#include <cstdlib>
#include <optional>

namespace poremi::test {

int readUntrustedTemplateFile(const QByteArray& bytes) {
    std::optional<GLabelsTemplateFile> file;
    try {
        file = GLabelsTemplateFile::parse(bytes);
    } catch (const Exception&) {
        // A file that does not parse makes no papers.
        return 0;
    }
    int made = 0;
    for (int i = 0; i < file->count(); ++i) {
        // Name and description are read only to exercise them; their values are unused.
        file->name(i);
        file->description(i);
        try {
            const GLabelsPaper paper = file->paper(i);
            const int faces = paper.paper->getFaceCount();
            if (faces < 1 || faces > TPaperInfo::kMaxFaceCount || paper.paper->findFaceOutsidePaper() >= 0) std::abort();
            for (int f = 0; f < faces; ++f) {
                const TRect rect = paper.paper->getFaceRect(f);
                if (rectWidth(rect) <= 0 || rectHeight(rect) <= 0) std::abort();
            }
            ++made;
        } catch (const Exception&) {
        }
    }
    return made;
}

}  // namespace poremi::test
