// The test sandbox other suites rely on: while it lives, every platform service works in
// its folder or as a fake; afterwards the real services are back.
#include "platform/pickers/file_picker.h"
#include "platform/pickers/image_picker.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/box_store.h"
#include "platform/storage/preferences.h"
#include "platform/system/file_opener.h"
#include "platform/system/link_opener.h"
#include "platform/system/system_folders.h"
#include "support/platform/platform_sandbox.h"

#include <QCoroTask>
#include <QTest>

// One test takes each service through a single life of the sandbox and then checks what is left
// once it has gone. Inside the inner block, calls go through the same static functions and
// process-wide instances that program code uses, and the results are compared with what the
// sandbox object recorded. The closing brace destroys the sandbox, so the checks after it see the
// restored state.
class tst_PlatformSandbox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everythingStaysInTheSandbox();
};

void tst_PlatformSandbox::everythingStaysInTheSandbox()
{
    // Declared outside the block because the path is still needed after the sandbox is destroyed.
    QString root;
    {
        PlatformSandbox sandbox;
        root = sandbox.path();
        QVERIFY(BoxStore::open(QStringLiteral("zd_cache"))->put(QStringLiteral("k"), 1));
        QVERIFY(QFileInfo::exists(sandbox.boxFolder() + QStringLiteral("/zd_cache.sqlite")));
        QVERIFY(Preferences::setBool(QStringLiteral("onboarding_completed_v1"), true));
        QCOMPARE(Preferences::filePath(), sandbox.preferencesFile());
        QVERIFY(SystemFolders::documents().startsWith(root));

        QVERIFY(QCoro::waitFor(SecureStore::instance().write(QStringLiteral("auth_jwt_token"), QStringLiteral("t"))).ok);
        // The write went through the process-wide instance and the look goes through the sandbox's
        // own fake, so a match shows that both are the same store.
        QCOMPARE(sandbox.secureStore().peek(QStringLiteral("auth_jwt_token")), std::optional<QString>(QStringLiteral("t")));

        sandbox.filePicker().enqueue({QStringLiteral("/x/a.pdf")});
        QCOMPARE(QCoro::waitFor(FilePicker::instance().pickFile(QStringLiteral("Seç"))),
                 std::optional<QString>(QStringLiteral("/x/a.pdf")));
        // No image was queued, so the pick ends without a value, but it still counts as a call.
        QCOMPARE(QCoro::waitFor(ImagePicker::instance().pickImage(ImageSource::Camera)), std::nullopt);
        QCOMPARE(sandbox.imagePicker().calls().size(), 1);

        QVERIFY(LinkOpener::open(QUrl(QStringLiteral("tel:+905551112233"))).ok);
        QCOMPARE(sandbox.openedLinks(), QList<QUrl>{QUrl(QStringLiteral("tel:+905551112233"))});
        const QString file = SystemFolders::documents() + QStringLiteral("/rapor.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Has to follow the link check above, which expects success. The file was created first,
        // so the failure can only come from the opener's answer, and the attempt is still
        // recorded.
        sandbox.setOpenersSucceed(false);
        QCOMPARE(FileOpener::openWithDefaultApp(file).message, FileOpener::kFailed);
        QCOMPARE(sandbox.openedFiles(), QStringList{file});
    }
    QVERIFY(!QFileInfo::exists(root));
    QVERIFY(!BoxStore::folder().startsWith(root));
    QVERIFY(!Preferences::filePath().startsWith(root));
    QVERIFY(!SystemFolders::documents().startsWith(root));
    // A pointer dynamic_cast gives null for another type, so a fake left in place fails here.
    QVERIFY(dynamic_cast<KeychainSecureStore *>(&SecureStore::instance()));
    QVERIFY(dynamic_cast<DialogFilePicker *>(&FilePicker::instance()));
    QVERIFY(dynamic_cast<DialogImagePicker *>(&ImagePicker::instance()));
}

QTEST_MAIN(tst_PlatformSandbox)
#include "tst_platform_sandbox.moc"
