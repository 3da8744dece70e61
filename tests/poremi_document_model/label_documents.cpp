/*
 * Helpers shared by the label document tests: they build matrix papers, place files under the test
 * output folder, write a fixed two-object design to a face and read its box colour back, and
 * register the classes the documents stream.
 */
#include "label_documents.h"

#include "document/model/document_model_classes.h"
#include "document/model/object_list.h"
#include "paper/paper_classes.h"
#include "test_objects.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace poremi::testing {

// Faces are 800 × 500 on a 2100 × 2970 sheet, which the other tests treat as 80 × 50 mm faces. The
// face count is columns × rows.
std::unique_ptr<TMatrixPaperInfo> matrixPaper(const QString& name, int columns, int rows) {
    auto paper = std::make_unique<TMatrixPaperInfo>();
    paper->setPaperName(name);
    paper->setPhysicalSize(2100, 2970);
    paper->setFaceCountX(columns);
    paper->setFaceCountY(rows);
    paper->setFaceWidth(800);
    paper->setFaceHeight(500);
    return paper;
}

QString documentPath(const QString& name) {
    const QString folder = test::outputFolder() + QStringLiteral("/documents");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The list points at objects local to this call, the box first and the frame second.
void saveDesign(TLabelData& data, int face, int color) {
    TTestBox box;
    box.setRect({10, 10, 200, 100});
    box.setColor(color);
    TTestFrame frame;
    frame.setRect({0, 0, 50, 50});
    TDOList list;
    list.add(&box);
    list.add(&frame);
    data.saveLabelObjects(face, list);
}

// Loading gives the objects back in reverse order, frame at 0 and box at 1. Any other count or
// type yields -1, so a face with no design reads as -1.
int designColor(TLabelData& data, int face) {
    OwnedObjectList read;
    data.loadLabelObjects(face, read.list());
    if (read.count() != 2) return -1;
    auto* box = dynamic_cast<TTestBox*>(read.item(1));
    if (!dynamic_cast<TTestFrame*>(read.item(0)) || !box) return -1;
    return box->color();
}

void registerLabelDocumentClasses() {
    registerTestObjects();
    registerPaperClasses();
    registerDocumentModelClasses();
}

}  // namespace poremi::testing
