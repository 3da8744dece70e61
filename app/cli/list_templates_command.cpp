/*
 * Lists the templates of the template collection as lines separated by tabs. Each line holds the
 * label name, face type, shape, aspect class, genre and file name. The collection index is found
 * through the application frame. An optional single face type limits the listing to that section,
 * and a type not in the collection is an error.
 */
#include "app/cli/commands.h"
#include "app/screens/template_screen.h"
#include "base/error.h"
#include "base/format.h"
#include "base/native_path.h"
#include "core/app_frame.h"
#include "paper/face_types.h"
#include "templates/template_group.h"
#include "templates/template_list.h"
#include "templates/template_placement.h"

#include <QtCore/QTextStream>

namespace poremi {
namespace {

// At most one argument, and not an option; with none, the empty string means every type.
QString onlyFaceType(const QStringList& arguments) {
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments.front().startsWith(QLatin1String("--"))))
        throw UsageError(QStringLiteral("--list-templates に指定できるのはラベルの種類ひとつだけです"));
    return arguments.value(0);
}

// Drops the first two characters of the shape's name; a shape without a name gives an empty
// string.
QString shapeName(TFaceShape shape) { return faceShapeNames().value(shape).mid(2); }

}  // namespace

int runListTemplatesCommand(const QStringList& arguments) {
    const QString faceType = onlyFaceType(arguments);
    TAppFrame* frame = TAppFrame::instance();
    // Without an application frame the index stays empty, and group.notFound decides whether to go
    // on.
    const QString index = frame ? frame->locateDataFolder(kTemplateIndexPath, QString()) : QString();
    TTemplateGroup group;
    group.open(index.isEmpty() ? QString() : toNativePath(index));
    if (group.notFound()) throw Exception(QStringLiteral("テンプレート集が見つかりません。"));
    const QStringList sections = group.sections();
    if (!faceType.isEmpty() && !sections.contains(faceType))
        throw Exception(format(QStringLiteral("ラベルの種類「%s」のテンプレートはありません（%s）"),
                               {faceType, sections.join(QStringLiteral("、"))}));
    QTextStream out(stdout);
    for (const QString& section : sections) {
        if (!faceType.isEmpty() && section != faceType) continue;
        const QStringList genres = group.genres(section);
        for (int genre = 0; genre < genres.size(); ++genre) {
            TTemplateList list;
            // Each genre's folder is scanned for labels of this section's face type.
            list.scan(group.folder(section, genre), TemplateFace{section, {}});
            for (int i = 0; i < list.count(); ++i) {
                const TTemplateInfo& info = list.items(i);
                const TemplateLabel label = templateLabel(info);
                // Columns: label name, section, shape, aspect class, genre, file.
                out << label.name << '\t' << section << '\t' << shapeName(label.face.faceShape) << '\t'
                    << aspectClass(label.face.faceRect) << '\t' << genres.at(genre) << '\t' << info.fileName << '\n';
            }
        }
    }
    out.flush();
    return 0;
}

}  // namespace poremi
