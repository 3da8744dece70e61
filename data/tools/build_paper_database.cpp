// Builds the shipped paper database from the sheet sources in data/papers, with the program's
// own paper classes; fails when a sheet does not parse or a label leaves its sheet or overlaps
// another. Usage: build_paper_database SOURCE_FOLDER OUTPUT.ppr

#include "base/error.h"
#include "data/tools/paper_source.h"
#include "data/tools/sheet_paper.h"
#include "paper/database/papers.h"
#include "paper/paper_classes.h"
#include "paper/paper_info.h"
#include "paper/purpose.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cstdio>

namespace poremi {
namespace {

using namespace papersource;

// A parsed sheet becomes a read-only paper with the given purposes. It throws an Exception naming
// the sheet's origin at the first problem it meets: first a face whose purpose id is not in the
// list, then a face leaving the sheet, then an overlapping face.
std::unique_ptr<TPaperInfo> paperOf(const Sheet& sheet, const TPurposeList& purposes) {
    std::unique_ptr<TPaperInfo> paper = sheetPaper(sheet);
    paper->setReadOnly(true);
    paper->setPurposeList(purposes);
    for (int i = 0; i < paper->getFaceCount(); ++i)
        if (purposes.indexOfId(paper->getFacePurpose(i)) < 0)
            throw Exception(sheet.origin + QStringLiteral(": unknown purpose \"%1\"").arg(paper->getFacePurpose(i)));
    // Faces are indexed from 0, so face + 1 reports the label number; index 0 is reported as label
    // 1.
    if (const int face = paper->findFaceOutsidePaper(); face >= 0)
        throw Exception(sheet.origin + QStringLiteral(": label %1 of \"%2\" leaves the sheet").arg(face + 1).arg(sheet.name));
    if (const int face = paper->findOverlappingFace(); face >= 0)
        throw Exception(sheet.origin + QStringLiteral(": label %1 of \"%2\" overlaps another").arg(face + 1).arg(sheet.name));
    return paper;
}

int build(const QString& sourceFolder, const QString& output) {
    const QDir folder(sourceFolder);
    const Catalogue catalogue = readCatalogue(folder.filePath(QStringLiteral("catalogue.ini")));
    std::vector<Sheet> sheets;
    // Sheets from every catalogue source are gathered in catalogue order, and resolveSheets then
    // sees the whole list together with the catalogue.
    for (const QString& source : catalogue.sources) {
        std::vector<Sheet> more = readSheets(folder.filePath(source));
        std::move(more.begin(), more.end(), std::back_inserter(sheets));
    }
    resolveSheets(sheets, catalogue);

    TPurposeList purposes;
    purposes.loadDefaults();
    // The output opens empty, so each run writes the database from the sheets alone.
    TPapersV2 papers(output, false, PaperFileStart::Empty);
    papers.registerStandardExtraInfos();
    papers.setPurposeList(purposes);
    for (const Sheet& sheet : sheets) {
        // Each sheet yields one saved paper followed by an extra-info record carrying its name,
        // maker and usage.
        papers.savePaper(*paperOf(sheet, purposes));
        TExPaperInfo record;
        record.setPaperName(sheet.name);
        record.setCompany(sheet.maker);
        record.setPurpose(sheet.usage);
        papers.setExtraInfo(TExInfoBase::kName, record);
    }
    TPaperUpdate release;
    release.setPprNo(catalogue.pprNo);
    papers.setUpdateInfo(release);
    papers.setCompanyList(catalogue.makers);
    QStringList groups;
    QStringList genres;
    // Each catalogue entry adds its group to the group list and a group=genre line to GenreInfo;
    // for example, group CD with genre Music gives CD and CD=Music.
    for (const GroupGenre& entry : catalogue.groups) {
        groups.append(entry.group);
        genres.append(entry.group + QLatin1Char('=') + entry.genre);
    }
    papers.setGroupList(groups);
    papers.writeGlobalInfo(QStringLiteral("GenreInfo"), genres);
    papers.close();
    std::printf("%d papers written to %s\n", papers.getPaperCount(), qPrintable(output));
    return 0;
}

}  // namespace
}  // namespace poremi

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: build_paper_database SOURCE_FOLDER OUTPUT.ppr\n");
        return 2;
    }
    poremi::registerPaperClasses();
    // The validator is static so the object whose address is installed stays alive for the whole
    // run.
    static const poremi::TCDLabelPurposeValidator validator;
    poremi::installPurposeValidator(&validator);
    try {
        return poremi::build(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const poremi::Exception& error) {
        std::fprintf(stderr, "build_paper_database: %s\n", error.what());
        // After a failed build the output file is removed, so no partial database is left behind.
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        return 1;
    }
}
