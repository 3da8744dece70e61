#pragma once
// Template documents made by the tests: sheets of faces of a purpose and size, some faces with
// a design of wizard texts.

#include "document/model/label_data.h"
#include "paper/paper_info.h"
#include "render/geometry/rect.h"

#include <QtCore/QString>
#include <memory>
#include <vector>

namespace poremi::testing {

// A sheet of columns faces of width × height (0.1 mm) on one row, for the purpose.
std::unique_ptr<TMatrixPaperInfo> facePaper(const QString& purpose, int width, int height, int columns = 1);

// A wizard text that is an input item with the caption.
struct WizardField {
    QString caption;
    TRect rect;
    QString text = QStringLiteral("見本");
};

struct TemplateSheet {
    std::unique_ptr<TMatrixPaperInfo> paper;
    // The faces that get a design, each of the fields (an empty list gives one plain text).
    std::vector<std::pair<int, std::vector<WizardField>>> designs;
};

// Writes the document; returns its path.
QString writeTemplateDocument(const QString& path, std::vector<TemplateSheet> sheets);

// Registers the classes a label document with texts needs.
void registerTemplateTestClasses();

}  // namespace poremi::testing
