/*
 * Scans a folder's label documents and lists the labels that fit a wanted face. For each file,
 * scanFile opens it as a storage and walks its sheet list. It reads each sheet's paper and checks
 * each non-empty label stream against the wanted type name and aspect class. scan then sorts the
 * collected entries by file name. A file that yields nothing may still be listed once as a whole
 * file when any face type was wanted.
 */
#include "templates/template_list.h"

#include "base/error.h"
#include "document/container/doc_name_list.h"
#include "document/container/doc_storage.h"
#include "document/container/doc_stream.h"
#include "document/container/storage_mode.h"
#include "document/stream/component_stream.h"
#include "paper/face_types.h"
#include "paper/paper_info.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace poremi {
namespace {

// Where a label document keeps its sheets, each sheet's paper and its list of label streams.
const QString kSheetList = QStringLiteral("Sheets\\NameList");
const QString kPaperInfo = QStringLiteral("PaperInfo");
const QString kLabelList = QStringLiteral("NameList");
constexpr int kReadMode = fmOpenRead | fmShareExclusive;

// The suffix is compared in lower case, so "LBX" counts too.
bool isTemplateFile(const QFileInfo& file) {
    const QString suffix = file.suffix().toLower();
    return suffix == QLatin1String("lbx") || suffix == QLatin1String("lbz") || suffix == QLatin1String("wqv");
}

// A sheet without a paper stream yields null, and the caller skips it.
std::unique_ptr<TPaperInfo> readSheetPaper(TRootStorage& root, const QString& sheetFolder) {
    const QString path = sheetFolder + QLatin1Char('\\') + kPaperInfo;
    if (!root.streamExists(path)) return nullptr;
    QByteArray bytes = TDocStream(root, kReadMode, path).readRest();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadComponentResAs<TPaperInfo>(buffer);
}

bool fits(const TPaperInfo& paper, int face, const std::optional<TemplateFace>& wanted) {
    if (!wanted) return true;
    if (wanted->typeName != QLatin1String("*") && faceTypeName(paper, face) != wanted->typeName) return false;
    // A wanted rectangle of zero width or height matches any proportions, so only the type is
    // checked.
    if (rectWidth(wanted->rect) == 0 || rectHeight(wanted->rect) == 0) return true;
    return aspectClass(wanted->rect) == aspectClass(paper.getFaceInfo(face).faceRect);
}

}  // namespace

int aspectClass(const TRect& rect) {
    const int width = rectWidth(rect);
    const int height = rectHeight(rect);
    // A zero height gives ratio 0, which never counts as square. For 120 by 100 the ratio is 1.2,
    // giving class 1; for 100 by 105 it is about 0.95, giving class 0.
    const double ratio = height == 0 ? 0.0 : double(width) / double(height);
    if (height != 0 && ratio > 0.9 && ratio < 1.1) return 0;
    return height < width ? 1 : 2;
}

QString faceTypeName(const TPaperInfo& paper, int face) {
    const QString purpose = paper.getFacePurpose(face);
    // A face with no purpose is known by its shape's name.
    return purpose.isEmpty() ? faceShapeNames().value(paper.getFaceShape(face)) : purpose;
}

TemplateFace templateFaceOf(const TPaperInfo& paper, int face) {
    return {faceTypeName(paper, face), paper.getFaceInfo(face).faceRect};
}

void TTemplateList::scan(const QString& folder, const std::optional<TemplateFace>& face) {
    items_.clear();
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo& file : files) {
        if (isTemplateFile(file)) scanFile(file.absoluteFilePath(), face);
    }
    // The sort is stable, so each file keeps the sheet and label order in which scanFile appended
    // its labels.
    std::stable_sort(items_.begin(), items_.end(), [](const TTemplateInfo& a, const TTemplateInfo& b) {
        return a.fileName.compare(b.fileName, Qt::CaseInsensitive) < 0;
    });
}

void TTemplateList::scanFile(const QString& fileName, const std::optional<TemplateFace>& face) {
    // Entries are gathered locally, so a file that fails partway adds none of its labels.
    std::vector<TTemplateInfo> found;
    try {
        TFileStorage root(fileName, fmOpenRead | fmShareDenyWrite);
        TDocStorageList sheets(root, kSheetList);
        for (int s = 0; s < sheets.count(); ++s) {
            const QString folder = sheets.itemPath(s);
            const std::unique_ptr<TPaperInfo> paper = readSheetPaper(root, folder);
            if (!paper) continue;
            TDocStreamList labels(root, folder + QLatin1Char('\\') + kLabelList);
            // Only labels that have both a stream and a face are looked at.
            const int faces = std::min(labels.count(), paper->getFaceCount());
            for (int l = 0; l < faces; ++l) {
                // A missing or empty label stream holds no design and is no template.
                if (!labels.itemExists(l) || labels.openItem(l, kReadMode)->size() == 0) continue;
                if (fits(*paper, l, face)) found.push_back({fileName, s, l, false});
            }
        }
    } catch (const std::exception&) {
        // A file that does not read as a document is no template.
        return;
    }
    // With no wanted face, or with the "*" type, a document without a fitting label is still
    // offered once as a whole file, at sheet 0 and label 0.
    if (found.empty() && (!face || face->typeName == QLatin1String("*"))) found.push_back({fileName, 0, 0, true});
    items_.insert(items_.end(), found.begin(), found.end());
}

}  // namespace poremi
