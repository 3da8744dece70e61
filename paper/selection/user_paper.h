#pragma once
// What the paper editor decides without widgets: the name of a new user paper, the checks of
// its first page and of its layout, the layouts a new paper starts from, and saving it with its
// extra records.

#include "paper/face_info.h"

#include <QtCore/QString>

namespace poremi {

class TExPaperInfo;
class TImagePaperInfo;
class TMatrixPaperInfo;
class TPaperInfo;
class TPapersV2;

inline const QString kPaperNameMissing = QStringLiteral("用紙名を入力してください");
inline const QString kMakerMissing = QStringLiteral("メーカー名を入力してください");
inline const QString kGroupMissing = QStringLiteral("用紙の用途を入力してください");
inline const QString kPaperNameTaken = QStringLiteral("この用紙名は、すでに登録されています");
inline const QString kFaceOutsidePaper = QStringLiteral("ラベルが用紙からはみ出しています");
inline const QString kFacesOverlap = QStringLiteral("ラベルが重なっています。よろしいですか？");
inline const QString kNoFaces = QStringLiteral("ラベルがありません");
inline const QString kTooManyFaces = QStringLiteral("ラベルの数が多すぎます（%d面まで）");
inline const QString kBadFaceSize = QStringLiteral("%d番目のラベルの大きさが正しくありません");
inline const QString kBadSheetSize = QStringLiteral("用紙の大きさが正しくありません");

// The first "ユーザー用紙%d", n = 1, 2, …, that no paper of the database has.
QString newUserPaperName(const TPapersV2& papers);

// The first message of the first page's checks, in their order; empty when all pass.
QString userPaperNameError(const QString& name, const QString& maker, const QString& group, bool newPaper,
                           const TPapersV2& papers);

// The layout a matrix paper without faces starts from: 2 × 3 faces sized and spaced from the
// sheet, a hole of 41 mm.
void setDefaultMatrixLayout(TMatrixPaperInfo& paper);
// The one face a free paper without faces starts from: half the sheet's width and a quarter of
// its height, centred.
TFaceInfo defaultFreeFace(int sheetWidth, int sheetHeight);

struct PaperLayoutCheck {
    enum Kind { Fits, Refused, Overlapping };
    Kind kind = Fits;
    int face = -1;    // the offending face
    QString message;  // for Refused: why; for Overlapping: the question
};
// A layout without faces, with more than kMaxFaceCount faces, with a face of no size or one
// outside the sheet is refused; overlapping faces are to be asked about.
PaperLayoutCheck checkPaperLayout(const TPaperInfo& paper);

// Saves the paper and its maker record; the designs too when given. The paper is saved upright.
void saveUserPaper(TPapersV2& papers, const TPaperInfo& paper, const TExPaperInfo& extra,
                   const TImagePaperInfo* images = nullptr);

}  // namespace poremi
