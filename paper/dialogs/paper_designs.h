#pragma once
// What the layout pages of the paper editor share: the designs of a sheet, in the extended mode,
// taken from a label document ("用紙柄の追加") or removed ("用紙柄の削除"), and the checks that
// finish a layout.

#include <QtCore/QString>
#include <functional>

class QBoxLayout;
class QWidget;

namespace poremi {

struct PaperLayoutCheck;

class TImagePaperInfo;

inline const QString kAddDesigns = QStringLiteral("用紙柄の追加");
inline const QString kRemoveDesigns = QStringLiteral("用紙柄の削除");

// The designs of every face of the document: its objects in the paper designs' layer, fixed
// (not selectable, disabled, the default cursor). A document that does not read raises its error
// and leaves the designs as they were.
void loadPaperDesigns(TImagePaperInfo& designs, const QString& documentFile);
// Asks for the document through the user-interface service and loads it; a failure is shown.
// True when the designs changed.
bool askForPaperDesigns(TImagePaperInfo& designs);
// Every face's design list emptied.
void removePaperDesigns(TImagePaperInfo& designs);
// The two buttons of the layout pages, added to the layout; changed is called after each change.
void addDesignButtons(QBoxLayout& layout, TImagePaperInfo& designs, QWidget* parent, std::function<void()> changed);

// The outcome of a finished layout's checks told to the user: a refusal is shown, overlapping
// labels are asked about ("ラベルが重なっています。よろしいですか？"). True when the layout may be
// kept.
bool confirmLayoutCheck(const PaperLayoutCheck& check);

}  // namespace poremi
