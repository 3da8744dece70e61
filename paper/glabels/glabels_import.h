#pragma once
// Templates of a gLabels template file added to the paper database as user papers.

#include "paper/glabels/glabels_template.h"

#include <functional>

namespace poremi {

class TPapersV2;

struct GLabelsImportResult {
    QStringList imported;  // the names of the papers saved
    QStringList notes;     // papers saved without their bleed
    QStringList refused;   // why the others were not saved
};

// Saves the paper of every template of the list that can be represented, whose name is not
// taken and whose labels do not overlap unless acceptOverlap says yes for the paper's name.
GLabelsImportResult importGLabelsTemplates(TPapersV2& papers, const GLabelsTemplateFile& file, const QList<int>& templates,
                                           const std::function<bool(const QString& name)>& acceptOverlap);

}  // namespace poremi
