/*
 * Chooses the paper a new document starts on and builds that document. defaultPaperIndex falls
 * back from the paper the settings name, to the first read-only paper, to index 0, and gives −1
 * for an empty database. paperAt clones the paper at an index, turns it and decides
 * SeparatelyDesign, and newDocumentOn puts the result into a fresh TLabelData.
 */
#include "app/screens/model/default_paper.h"

#include "core/settings.h"
#include "document/model/label_data.h"
#include "paper/database/papers.h"
#include "paper/paper_info.h"
#include "paper/selection/old_paper_names.h"

namespace poremi {
namespace {

int defaultPaperIndex(const TPapersV2& papers) {
    const int named = papers.indexOfPaper(setting::read(setting::DefaultPaperName));
    if (named >= 0) return named;
    for (int i = 0; i < papers.getPaperCount(); ++i)
        if (papers.getPaper(i).readOnly()) return i;
    return papers.getPaperCount() > 0 ? 0 : -1;
}

DefaultPaper paperAt(const TPapersV2& papers, int index, bool landscape) {
    DefaultPaper result;
    // Index −1 gives a DefaultPaper with no paper and separatelyDesign left true.
    if (index < 0) return result;
    result.paper = papers.getPaper(index).clone();
    result.paper->setLandscape(landscape);
    // A free-layout paper always designs separately; any other paper follows the DefaultDesign
    // setting.
    result.separatelyDesign = dynamic_cast<const TFreePaperInfo*>(result.paper.get()) != nullptr ||
                              setting::read(setting::DefaultDesign);
    return result;
}

}  // namespace

DefaultPaper defaultPaper(const TPapersV2& papers) {
    return paperAt(papers, defaultPaperIndex(papers), setting::read(setting::DefaultLandScape));
}

DefaultPaper namedPaper(const TPapersV2& papers, const QString& name, bool landscape) {
    int index = papers.indexOfPaper(name);
    // The earlier release's name is tried only when the given name misses; an empty name is never
    // mapped.
    if (index < 0 && !name.isEmpty()) index = papers.indexOfPaper(OldPaperNames(papers).mappedName(name));
    return paperAt(papers, index, landscape);
}

std::unique_ptr<TLabelData> newDocumentOn(const DefaultPaper& start, const TPapersV2& papers, const TProductDB* products) {
    auto fresh = std::make_unique<TLabelData>(nullptr, products);
    if (start.paper) fresh->changePaperFromDatabase(*start.paper, papers);
    fresh->setSeparatelyDesign(start.separatelyDesign);
    // Marked unmodified last, so setting the paper and SeparatelyDesign do not count as edits.
    fresh->setModified(false);
    return fresh;
}

}  // namespace poremi
