/*
 * Makes a music label document from the command line. A new document is created on the named paper
 * with faces designed separately. The template's fitting label is placed on each face it suits.
 * Those faces' wizard texts are filled from music information taken from the album database, audio
 * files or a playlist, or a disc. The document is then either saved with --out or printed to a PDF
 * with --pdf.
 */
#include "app/cli/cd_source.h"
#include "app/cli/command_line.h"
#include "app/cli/commands.h"
#include "app/cli/print_document.h"
#include "app/cli/user_paper_database.h"
#include "app/screens/model/default_paper.h"
#include "base/format.h"
#include "core/app_frame.h"
#include "core/settings.h"
#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"
#include "music/album_conversion.h"
#include "music/album_info.h"
#include "music/cd/cd_drives.h"
#include "paper/database/papers.h"
#include "paper/paper_info.h"
#include "print/print_job.h"
#include "print/print_job_settings.h"
#include "print/print_site.h"
#include "templates/template_list.h"
#include "templates/template_placement.h"
#include "templates/wizard_texts.h"

#include <QtCore/QFileInfo>
#include <limits>

namespace poremi {
namespace {

struct MakeLabelOptions {
    QString paper;
    QString templateFile;
    QString from;
    // 0 means no --album; given values must be at least 1.
    int album = 0;
    QString out;
    QString pdf;
};

MakeLabelOptions parseMakeLabelOptions(const QStringList& arguments) {
    MakeLabelOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--paper"))
            options.paper = optionValue(arguments, i);
        else if (argument == QLatin1String("--template"))
            options.templateFile = optionValue(arguments, i);
        else if (argument == QLatin1String("--from"))
            options.from = optionValue(arguments, i);
        else if (argument == QLatin1String("--album"))
            options.album = integerOption(argument, optionValue(arguments, i), 1, std::numeric_limits<int>::max());
        else if (argument == QLatin1String("--out"))
            options.out = optionValue(arguments, i);
        else if (argument == QLatin1String("--pdf"))
            options.pdf = optionValue(arguments, i);
        else
            throw UsageError(format(QStringLiteral("オプション %s は使えません"), {argument}));
    }
    if (options.paper.isEmpty()) throw UsageError(QStringLiteral("用紙を --paper で指定してください"));
    if (options.templateFile.isEmpty()) throw UsageError(QStringLiteral("テンプレートを --template で指定してください"));
    // isEmpty equals album == 0 exactly when both are given or neither is, so one of the two is
    // required.
    if (options.from.isEmpty() == (options.album == 0))
        throw UsageError(QStringLiteral("曲の情報は --from か --album のどちらか一方で指定してください"));
    // Likewise, exactly one of --out and --pdf is required.
    if (options.out.isEmpty() == options.pdf.isEmpty())
        throw UsageError(QStringLiteral("--out か --pdf のどちらか一方を指定してください"));
    return options;
}

// A folder of audio files, a playlist, or a disc: a drive, a cue sheet or a TOC file.
TMusicInfo musicOf(const MakeLabelOptions& options) {
    TMusicInfo music;
    if (options.album > 0) {
        AlbumToMusicInfo(*albumOfDatabase(options.album), music);
        return music;
    }
    // Files or a playlist are tried first; anything else is read as a disc.
    if (std::optional<TMusicInfo> files = musicOfFilesOrPlaylist(options.from, false)) return *files;
    const CdDisc disc = readDiscOf(options.from);
    // A disc with neither CD-Text nor a TOC gives no music information.
    if (!disc.hasText() && !disc.hasToc()) throw Exception(noCdTextMessage());
    CdDiscToMusicInfo(disc, music);
    return music;
}

// Every face the template has a fitting label for takes it; the faces placed.
int placeTemplate(TLabelData& document, const QString& templateFile) {
    if (!QFileInfo(templateFile).isFile())
        throw Exception(format(QStringLiteral("テンプレート「%s」が見つかりません"), {templateFile}));
    int placed = 0;
    const TPaperInfo& paper = *document.paper();
    for (int face = 0; face < paper.getFaceCount(); ++face) {
        TTemplateList list;
        // The template file is scanned again for each face, against that face's description, and
        // its first fitting label is placed.
        list.scanFile(templateFile, templateFaceOf(paper, face));
        // Only faces where placeTemplateOnFace succeeds are counted.
        if (list.count() > 0 && placeTemplateOnFace(document, face, list.items(0))) ++placed;
    }
    return placed;
}

void fillFaces(TLabelData& document, const TMusicInfo& music) {
    for (int face = 0; face < document.paper()->getFaceCount(); ++face) {
        // Faces left without a label are skipped.
        if (!document.hasLabelData(face)) continue;
        OwnedObjectList objects;
        document.loadLabelObjects(face, objects.list());
        fillWizardTexts(objects.list(), music);
        // Read back to front, written front to back.
        objects.list().reverse();
        document.saveLabelObjects(face, objects.list());
    }
}

}  // namespace

int runMakeLabelCommand(const QStringList& arguments) {
    const MakeLabelOptions options = parseMakeLabelOptions(arguments);
    const auto papers = openUserPaperDatabase();
    DefaultPaper start = namedPaper(*papers, options.paper, false);
    // A null paper means the name is not registered.
    if (!start.paper) throw Exception(format(QStringLiteral("用紙「%s」は登録されていません"), {options.paper}));
    // Each face takes the label of the template that fits it.
    start.separatelyDesign = true;
    const std::unique_ptr<TLabelData> document = newDocumentOn(start, *papers);
    // The paper database is closed once the document exists, before the music is read.
    papers->close();
    // The music is read before any template is placed, so a bad source fails first.
    const TMusicInfo music = musicOf(options);
    // A template that fits no face of the paper is an error.
    if (placeTemplate(*document, options.templateFile) == 0)
        throw Exception(format(QStringLiteral("テンプレート「%s」には用紙「%s」のラベルに合うものがありません"),
                               {options.templateFile, options.paper}));
    fillFaces(*document, music);
    if (!options.out.isEmpty()) {
        // Wizard texts are converted before saving unless the special menu setting is on.
        if (!setting::read(setting::EnableSpecialMenu)) convertWizardTexts(*document);
        // The file is replaced only once the new one is complete.
        document->saveToFile(options.out);
        return 0;
    }
    TPrintSpec spec;
    TPrintSite site(*document, spec);
    // Banding comes from the settings, unlike the PNG export, which draws directly.
    site.setBanding(setting::read(setting::Banding));
    // The %s in $(PrintTitleFormat) is replaced by the album title.
    const QString title = ExpandMacros(QStringLiteral("$(PrintTitleFormat)")).replace(QLatin1String("%s"), music.title());
    // Exit code 1 when the PDF could not be printed.
    return printToPdf(site, options.pdf, title) ? 0 : 1;
}

}  // namespace poremi
