/*
 * Prints a summary of a label document: its title, its save and print dates, and then each sheet.
 * For each sheet it shows the paper, whether faces are designed separately, and for each face the
 * object classes and whether a preview is stored. A face whose design fails to load shows the
 * error in place of its summary. The remaining sheets are still printed, and the exit code becomes
 * 1.
 */
#include "app/cli/commands.h"
#include "base/datetime.h"
#include "base/format.h"
#include "base/millimetre_text.h"
#include "base/native_path.h"
#include "core/app_frame.h"
#include "document/model/draw_object.h"
#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"
#include "paper/paper_info.h"

#include <QtCore/QTextStream>
#include <algorithm>
#include <utility>
#include <vector>

namespace poremi {
namespace {

// A value that does not convert to a valid time prints as "-".
QString dateText(double value) {
    const QDateTime time = fromDateTimeValue(value);
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : QStringLiteral("-");
}

// "3 objects (TLOText×2, TLOImage×1)": the classes in the order they first appear.
QString objectsText(const TDOList& objects) {
    // Searching linearly through a vector keeps the classes in the order they first appear, which
    // a map would not.
    std::vector<std::pair<QString, int>> classes;
    for (const TDrawObject* object : objects.items()) {
        auto it = std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return c.first == object->className(); });
        if (it == classes.end())
            classes.emplace_back(object->className(), 1);
        else
            ++it->second;
    }
    QStringList parts;
    for (const auto& [name, count] : classes) parts << name + QStringLiteral("×") + QString::number(count);
    // The total comes from objects.count(), not from the class tallies.
    QString text = QStringLiteral("%1 objects").arg(objects.count());
    if (!parts.isEmpty()) text += QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + u')';
    return text;
}

// Returns false when a face's design could not be read.
bool printSheet(QTextStream& out, TLabelData& data, const QString& file, int sheet) {
    // Selects the sheet that sheetName, paper and loadLabelObjects then report on.
    data.setCurrentSheet(sheet);
    out << "sheet " << sheet + 1 << ": " << data.sheetName() << "\n";
    const TPaperInfo* paper = data.paper();
    // A sheet without paper has no faces to read and counts as readable.
    if (!paper) {
        out << "  paper: -\n";
        return true;
    }
    out << "  paper: " << paper->paperName() << " (" << millimetreText(paper->width()) << " x "
        << millimetreText(paper->height()) << " mm, " << paper->getFaceCount() << " faces)\n";
    out << "  separately designed: " << (data.separatelyDesign() ? "yes" : "no") << "\n";
    // With one design for all faces, face 1 stands for every face.
    const int faces = data.separatelyDesign() ? paper->getFaceCount() : std::min(1, paper->getFaceCount());
    bool readable = true;
    for (int face = 0; face < faces; ++face) {
        out << "  face " << face + 1 << ": ";
        try {
            // A fresh list for each face, so one face's objects never carry into the next.
            OwnedObjectList objects;
            data.loadLabelObjects(face, objects.list());
            out << objectsText(objects.list());
        } catch (const Exception& error) {
            out << error.message();
            readable = false;
        }
        // The preview is read from the file by sheet and face, whether or not the design loaded.
        out << ", preview " << (TLabelData::readPreviewFromFile(file, sheet, face).isNull() ? "no" : "yes") << "\n";
    }
    return readable;
}

}  // namespace

int runInfoCommand(const QStringList& arguments) {
    if (arguments.size() != 1) {
        QTextStream(stderr) << "poremi --info FILE\n";
        return 2;
    }
    const QString file = fromNativePath(arguments[0]);
    TLabelData data(nullptr);
    try {
        // Any load failure prints a message naming the application from $(AppName), with exit code
        // 1.
        data.loadFromFile(file);
    } catch (const Exception&) {
        QTextStream(stderr) << format(QStringLiteral("指定されたファイルは「%s」のデータではありません"),
                                      {ExpandMacros(QStringLiteral("$(AppName)"))})
                            << "\n";
        return 1;
    }
    QTextStream out(stdout);
    out << "title: " << data.dataName() << "\n";
    // A print date of 0 is shown as "-" rather than converted.
    out << "saved: " << dateText(data.lastSave()) << "   printed: " << (data.lastPrint() == 0 ? QStringLiteral("-") : dateText(data.lastPrint()))
        << "\n";
    bool readable = true;
    // printSheet is called before the &&, so later sheets are still printed after a failure.
    for (int sheet = 0; sheet < data.sheetCount(); ++sheet) readable = printSheet(out, data, file, sheet) && readable;
    return readable ? 0 : 1;
}

}  // namespace poremi
