#include "app/core/network/download_service.h"

#include "app/services/network/http_exchange.h"
#include "app/core/ui/app_toast.h"
#include "app/records/ortak/user_model.h"
#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"
#include "platform/system/file_opener.h"
#include "platform/system/safe_file_name.h"
#include "platform/system/system_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>

namespace {

const QString kLogName = QStringLiteral("DownloadService");

QString targetFolder()
{
    if (!DownloadService::_folderForTests.isEmpty())
        return DownloadService::_folderForTests;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!downloads.isEmpty() && QDir().mkpath(downloads))
        return downloads;
    return SystemFolders::documents();
}

// The targets of downloads under way: a second download of the same name takes the next free
// name too, instead of replacing the first one's file when it completes.
QSet<QString> &targetsUnderWay()
{
    static QSet<QString> targets;
    return targets;
}

bool taken(const QString &path)
{
    return QFileInfo::exists(path) || targetsUnderWay().contains(path);
}

void showSaved()
{
    ToastOptions options;
    options.title = QStringLiteral("Tamam");
    AppToast::success(QStringLiteral("İndirildi"), options);
}

} // namespace

QString DownloadService::_absoluteUrl(const QString &url)
{
    return UserModel::_absoluteFotoUrl(url).value_or(QString());
}

QString DownloadService::_guvenliAd(const QString &name, const QString &url)
{
    QString result = name.trimmed();
    if (result.isEmpty()) {
        const QString path = QUrl(url).path();
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        result = path.mid(slash + 1);
        if (result.isEmpty())
            result = QStringLiteral("dosya");
    }
    for (const QChar c : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        result.replace(c, QLatin1Char('_'));
    if (result.isEmpty())
        result = QStringLiteral("dosya");
    // Control characters, trailing dots, device names and over-long names go too.
    return safeFileName(result);
}

namespace {

bool isViewable(const QMimeType &type)
{
    const QString name = type.name();
    return name.startsWith(QLatin1String("image/")) || name.startsWith(QLatin1String("video/"))
        || name.startsWith(QLatin1String("audio/")) || name == QLatin1String("application/pdf");
}

} // namespace

// The default application is chosen by the name, so the name must say a viewable type; the
// content must be one too, so a program or a page saved as "x.pdf" is kept, not opened.
bool DownloadService::_opensAfterSaving(const QString &path)
{
    const QMimeDatabase types;
    return isViewable(types.mimeTypeForFile(path, QMimeDatabase::MatchExtension))
        && isViewable(types.mimeTypeForFile(path, QMimeDatabase::MatchContent));
}

QString DownloadService::_bosAd(const QString &folder, const QString &safeName)
{
    const QDir dir(folder);
    if (!taken(dir.filePath(safeName)))
        return safeName;
    const qsizetype dot = safeName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? safeName.left(dot) : safeName;
    const QString extension = dot > 0 ? safeName.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = safeFileName(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension));
        if (!taken(dir.filePath(candidate)))
            return candidate;
    }
}

void DownloadService::_failed(const QString &message, const QString &title)
{
    ErrorToastOptions options;
    options.title = title;
    AppToast::error(message, options);
}

QCoro::Task<> DownloadService::indir(QString name, QString kind, QString url)
{
    Q_UNUSED(kind);
    const QString absolute = _absoluteUrl(url);
    co_await _indirDosyaya(absolute, _guvenliAd(name, absolute));
}

QCoro::Task<> DownloadService::indirAcmadan(QString name, QString kind, QString url)
{
    Q_UNUSED(kind);
    const QString absolute = _absoluteUrl(url);
    co_await _indirDosyaya(absolute, _guvenliAd(name, absolute), false);
}

QCoro::Task<> DownloadService::_indirDosyaya(QString url, QString safeName, bool openAfterSaving)
{
    const QString folder = targetFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        _failed(QStringLiteral("İndirme başarısız"), QStringLiteral("Hata"));
        co_return;
    }
    // A file of the same name is the user's: the download takes the next free name.
    const QString target = QDir(folder).filePath(_bosAd(folder, safeName));
    targetsUnderWay().insert(target);
    const auto released = qScopeGuard([target] { targetsUnderWay().remove(target); });

    // Written beside the target and moved there only when complete: a failed download
    // leaves no file.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        DevLog::log(QStringLiteral("cannot write download: ") + file.errorString(), kLogName, 900);
        _failed(QStringLiteral("İndirme başarısız"), QStringLiteral("Hata"));
        co_return;
    }

    QNetworkRequest request{QUrl(url)};
    HttpExchange::Options options;
    options.limits.connect = _connectLimit;
    options.limits.receiveIdle = _receiveLimit;
    options.sink = &file;
    // Only an error page is kept in memory, and none is read: the file itself streams to disk.
    options.maxBodyBytes = kMaxErrorPageBytes;
    const HttpOutcome outcome = co_await HttpExchange::run(ApiBase::network().get(request), options);

    const bool answered = outcome.kind == HttpOutcome::Kind::Answer;
    if (!answered || outcome.status < 200 || outcome.status >= 300) {
        file.cancelWriting();
        if (outcome.kind == HttpOutcome::Kind::TimedOut)
            _failed(QStringLiteral("Sunucu zaman aşımı"), QStringLiteral("İndirilemedi"));
        else if (outcome.sinkFailed)
            _failed(QStringLiteral("İndirme başarısız"), QStringLiteral("Hata"));
        else
            _failed(QStringLiteral("Bağlantı hatası"), QStringLiteral("İndirilemedi"));
        co_return;
    }
    if (!file.commit()) {
        DevLog::log(QStringLiteral("cannot save download: ") + file.errorString(), kLogName, 900);
        _failed(QStringLiteral("İndirme başarısız"), QStringLiteral("Hata"));
        co_return;
    }

    showSaved();
    if (!openAfterSaving || !_opensAfterSaving(target))
        co_return;
    const OpenResult opened = FileOpener::openWithDefaultApp(target);
    if (!opened.ok)
        _failed(QStringLiteral("İndirme başarısız"), QStringLiteral("Hata"));
}
