/*
 * Turns each chosen template index into a user paper, collecting the saved names, notes and
 * refusal reasons instead of stopping at the first problem. A template is refused when building
 * its paper throws, when its name is already in the database, or when its labels overlap and
 * acceptOverlap is empty or answers no. The checks run in that order, so acceptOverlap is asked
 * only about papers that could otherwise be saved.
 */
#include "paper/glabels/glabels_import.h"

#include "base/error.h"
#include "base/format.h"
#include "paper/database/papers.h"
#include "paper/selection/user_paper.h"

namespace poremi {

GLabelsImportResult importGLabelsTemplates(TPapersV2& papers, const GLabelsTemplateFile& file, const QList<int>& templates,
                                           const std::function<bool(const QString& name)>& acceptOverlap) {
    GLabelsImportResult result;
    const QString refused = QStringLiteral("「%s」は取り込めません：%s");
    for (int index : templates) {
        GLabelsPaper made;
        try {
            made = file.paper(index);
        } catch (const Exception& error) {
            // Messages thrown by paper() already name the template, so they are kept as they are.
            result.refused.append(error.message());
            continue;
        }
        const QString name = made.paper->paperName();
        if (papers.indexOfPaper(name) >= 0) {
            result.refused.append(format(refused, {name, kPaperNameTaken}));
            continue;
        }
        if (made.overlapping && !(acceptOverlap && acceptOverlap(name))) {
            result.refused.append(format(refused, {name, QStringLiteral("ラベルが重なっています")}));
            continue;
        }
        saveUserPaper(papers, *made.paper, *made.maker);
        result.imported.append(name);
        // The note is added only after the paper is saved, so a refused paper never gets one.
        if (made.bleedDropped)
            result.notes.append(format(QStringLiteral("「%s」は、ラベルが重なったり用紙からはみ出したりしないよう、塗足しなしで取り込みました"), {name}));
    }
    return result;
}

}  // namespace poremi
