#pragma once
// The small paper database of the selection tests: system papers under each genre, one whose
// group has no genre and one whose group names a genre that does not exist, user papers, an
// extra search key and an old-name table. Header only: its users link the paper library.

#include "paper/database/papers.h"
#include "paper/paper_info.h"

#include <memory>

namespace poremi::test {

struct FixturePaper {
    const char16_t* name;
    const char16_t* group;
    const char16_t* maker;  // none: no maker record
    bool system;
    int faces;  // in one column
};

inline const FixturePaper kFixturePapers[] = {
    {u"エーワン 51165 CDラベル", u"CD・DVDラベル", u"Maker A", true, 2},
    {u"サンワ LB-CDR001", u"CD・DVDラベル", u"Maker B", true, 2},
    {u"ケース表紙 A4", u"CDケース表紙", u"Maker A", true, 1},
    {u"トレイ印刷", u"プリンタ用CDトレイ", nullptr, true, 1},
    {u"ラベル小", u"グループなし", u"Maker B", true, 6},
    {u"謎の用紙", u"謎の用途", u"Maker C", true, 1},
    {u"わたしの用紙", u"CD・DVDラベル", u"Me", false, 2},
    {u"DVDケース 8面", u"CDケース表紙", u"Maker B", true, 8},
};

inline std::unique_ptr<TMatrixPaperInfo> fixturePaper(const FixturePaper& p) {
    auto paper = std::make_unique<TMatrixPaperInfo>();
    paper->setPhysicalSize(2100, 2970);
    paper->setPaperName(QString::fromUtf16(p.name));
    paper->setGroupName(QString::fromUtf16(p.group));
    paper->setReadOnly(p.system);
    paper->setFaceCountX(p.faces > 4 ? 2 : 1);
    paper->setFaceCountY(p.faces > 4 ? p.faces / 2 : p.faces);
    paper->setFaceWidth(p.faces > 4 ? 900 : 1170);
    paper->setFaceHeight(p.faces > 4 ? 600 : 1170);
    paper->setLeftOffset(100);
    paper->setTopOffset(100);
    paper->setRightMargin(100);
    paper->setBottomMargin(p.faces > 4 ? 50 : 200);
    paper->setFaceShape(p.faces > 4 ? fsRect : fsDoughnut);
    paper->setFacePurpose(p.faces > 4 ? QString() : QStringLiteral("CD"));
    return paper;
}

inline void fillSelectionDatabase(TPapersV2& db) {
    db.setCompanyList({QStringLiteral("Maker B"), QStringLiteral("Maker A")});
    db.setGroupList({QStringLiteral("CD・DVDラベル"), QStringLiteral("CDケース表紙"), QStringLiteral("プリンタ用CDトレイ")});
    db.writeGlobalInfo(QStringLiteral("GenreInfo"),
                       {QStringLiteral("CD・DVDラベル=CD-R・DVDラベル"), QStringLiteral("cdケース表紙=CDケース"),
                        QStringLiteral("プリンタ用CDトレイ=ダイレクトプリント"), QStringLiteral("謎の用途=存在しないジャンル")});
    db.writeGlobalInfo(QStringLiteral("SearchExtKeyInfo"), {QStringLiteral("ＤＶＤ"), QStringLiteral("ＣＤ")});
    db.writeGlobalInfo(QStringLiteral("V1ToV2PaperInfo"), {QStringLiteral("旧CDラベル=旧名 サンワ LB-CDR001")});
    db.writeGlobalInfo(QStringLiteral("V2ToV3GroupInfo"), {QStringLiteral("CDラベル=CD・DVDラベル")});
    for (const FixturePaper& p : kFixturePapers) {
        db.savePaper(*fixturePaper(p));
        if (!p.maker) continue;
        TExPaperInfo record;
        record.setPaperName(QString::fromUtf16(p.name));
        record.setCompany(QString::fromUtf16(p.maker));
        db.setExtraInfo(TExInfoBase::kName, record);
    }
}

}  // namespace poremi::test
