#pragma once
// The purpose editor of the maintenance mode, "用途IDの編集": the purposes in their order with
// the identifier, display name and shapes of the chosen one; purposes are added, deleted and
// moved; "用途IDチェック" lists the purposes papers use that the database lacks.

#include "paper/purpose.h"

#include <QtWidgets/QDialog>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace poremi {

class TPapersV2;

class TfrmEditPurpose : public QDialog {
    Q_OBJECT
public:
    // Works on a copy of the database's purpose list.
    explicit TfrmEditPurpose(const TPapersV2& papers, QWidget* parent = nullptr);

    const TPurposeList& purposes() const { return purposes_; }

    void select(int index);
    void setId(const QString& id);
    void setDisplayName(const QString& name);
    void setShapeChecked(TFaceShape shape, bool checked);
    void addPurpose();
    void deletePurpose();
    void moveBy(int step);
    // "用途IDチェック"
    void showCheck();

    QListWidget& list() const { return *list_; }
    QListWidget& shapeList() const { return *shapes_; }

private:
    void refillList();
    void showSelected();

    const TPapersV2& papers_;
    TPurposeList purposes_;
    QListWidget* list_;
    QLineEdit* id_;
    QLineEdit* name_;
    QListWidget* shapes_;
};

// The check dialog "使用用途IDのチェック": "チェック" lists "paper:[ID]" for every purpose the
// papers use that the database's list lacks.
class PurposeCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit PurposeCheckDialog(const TPapersV2& papers, QWidget* parent = nullptr);
    void check();
    QPlainTextEdit& result() const { return *result_; }

private:
    const TPapersV2& papers_;
    QPlainTextEdit* result_;
};

}  // namespace poremi
