#pragma once
// The maintenance menu of the extended paper selection ("拡張機能..."): the tools with which the
// shipped paper database is prepared. Every tool changes the open database at once; the
// selection lists its papers anew afterwards.

#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>

class QLineEdit;

namespace poremi {

class TPapersV2;

class TframePaperSelectExFunc : public QMenu {
    Q_OBJECT
public:
    TframePaperSelectExFunc(TPapersV2& papers, QWidget* parent = nullptr);

    // Whether a tool changed the database (the selection then rebuilds its rows).
    bool changedDatabase() const { return changed_; }
    // The tool of the menu entry (its action's object name: "actUpdateInfo", …).
    QAction* tool(const QString& objectName) const;

private:
    void addTool(const QString& caption, const QString& objectName, bool changes, void (TframePaperSelectExFunc::*run)());
    bool confirm(const QString& text);
    void show(const QString& text);
    void editUpdateInfo();
    void mergePapers();
    void makeSystemPapers();
    void editGroups();
    void editMakers();
    void editPurposes();
    void reorderPapers();
    void clearUsages();
    void optimizePurposes();
    void exportGroupNames();

    TPapersV2& papers_;
    bool changed_ = false;
};

// "用紙の更新情報": the database's release number and the time of its last update.
class PaperUpdateDialog : public QDialog {
    Q_OBJECT
public:
    static inline const QString kBadDate = QStringLiteral("日付・時間の指定が正しくありません");

    PaperUpdateDialog(TPapersV2& papers, QWidget* parent = nullptr);
    QLineEdit& numberEdit() const { return *number_; }
    QLineEdit& timeEdit() const { return *time_; }

public slots:
    // Stores both values; a time that does not read is told and the dialog stays.
    void accept() override;

private:
    TPapersV2& papers_;
    QLineEdit* number_;
    QLineEdit* time_;
};

}  // namespace poremi
