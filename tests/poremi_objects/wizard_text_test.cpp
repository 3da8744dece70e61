// The wizard text: its two input properties stored, read back and copied, and the one-blank
// form of an empty input.

#include "document/model/document_model_classes.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_dump.h"
#include "objects/object_classes.h"
#include "objects/wizard_text.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

namespace poremi {
namespace {

class WizardText : public ::testing::Test {
protected:
    // Runs once for the whole suite. Reading a stream back builds components by class, so the
    // model and object classes must be registered before any test reads.
    static void SetUpTestSuite() {
        registerDocumentModelClasses();
        registerObjectClasses();
    }
};

// Wraps the bytes in an in-memory buffer and reads one component from it. The buffer has to be
// opened read-only before ReadComponent sees it.
std::unique_ptr<TComponent> readBack(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadComponent(buffer);
}

TEST_F(WizardText, aStoredWizardTextReadsBackWithItsCaptionAndInputFlag) {
    TLOWizardText text;
    text.setRect({10, 20, 400, 120});
    text.setText({QStringLiteral("アルバム")});
    text.setWizInputEnable(true);
    text.setWizInputCaption(QStringLiteral("タイトル"));
    // The stream is checked two ways: as text through its dump, for the property names written,
    // and by reading it back, for the values restored.
    const QByteArray bytes = componentStreamBytes(text);
    const QString dump = dumpComponentStream(bytes);
    EXPECT_TRUE(dump.contains(QStringLiteral("object TLOWizardText"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("wizInputEnable = True"))) << dump.toStdString();

    const std::unique_ptr<TComponent> read = readBack(bytes);
    // Reaches the read object first through the wizard-input interface and then as a text object,
    // so the one object must answer for both the wizard properties and the plain text and rect.
    const auto* input = dynamic_cast<const IDOWizardInput*>(read.get());
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->wizInputEnable());
    EXPECT_EQ(input->wizInputCaption(), QStringLiteral("タイトル"));
    const auto* back = dynamic_cast<const TLOText*>(read.get());
    EXPECT_EQ(back->text(), QStringList{QStringLiteral("アルバム")});
    EXPECT_EQ(back->rect(), text.rect());
}

TEST_F(WizardText, theDefaultsAreNotWrittenAndAssignCopiesBothProperties) {
    TLOWizardText plain;
    const QString dump = dumpComponentStream(componentStreamBytes(plain));
    // A fresh object with both wizard properties at their defaults writes no wizInput entry at
    // all.
    EXPECT_FALSE(dump.contains(QStringLiteral("wizInput"))) << dump.toStdString();

    TLOWizardText source;
    source.setText({QStringLiteral("曲")});
    source.setWizInputEnable(true);
    source.setWizInputCaption(QStringLiteral("曲名1～3"));
    TLOWizardText copy;
    // assign must carry both wizard properties along with the text.
    copy.assign(source);
    EXPECT_TRUE(copy.wizInputEnable());
    EXPECT_EQ(copy.wizInputCaption(), QStringLiteral("曲名1～3"));
    EXPECT_EQ(copy.text(), source.text());
}

TEST_F(WizardText, anEmptyInputIsStoredAsOneBlankAndReadsAsEmpty) {
    // An empty input is stored as a single-space line, and a single space reads back as empty. Two
    // spaces stay as they are, an empty list reads as empty, and of several lines only the first
    // is the field text.
    EXPECT_EQ(wizardStoredLines(QString()), QStringList{QStringLiteral(" ")});
    EXPECT_EQ(wizardStoredLines(QStringLiteral("A")), QStringList{QStringLiteral("A")});
    EXPECT_EQ(wizardFieldText({QStringLiteral(" ")}), QString());
    EXPECT_EQ(wizardFieldText({QStringLiteral("  ")}), QStringLiteral("  "));
    EXPECT_EQ(wizardFieldText({}), QString());
    EXPECT_EQ(wizardFieldText({QStringLiteral("一"), QStringLiteral("二")}), QStringLiteral("一"));
}

}  // namespace
}  // namespace poremi
