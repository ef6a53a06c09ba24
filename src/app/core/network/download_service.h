#pragma once
// Saves a file from a URL into the user's Downloads folder and opens it when it is a
// document kind that is safe to show (image, video, audio, PDF). Reports by toasts.
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>

class DownloadService {
public:
    DownloadService() = delete;

    // `name` may be empty; `kind` ("resim", "video", ...) changes nothing; `url` is absolute
    // or relative to the server.
    static QCoro::Task<> indir(QString name, QString kind, QString url);
    // The same save, but the file is only kept: nothing is opened after saving (media the
    // user downloads from a gallery stays a file in the folder).
    static QCoro::Task<> indirAcmadan(QString name, QString kind, QString url);

    // The file-name rule, then reduced to a safe base name.
    static QString _guvenliAd(const QString &name, const QString &url);
    // The photo-address rule: a relative address gets the server's origin in front.
    static QString _absoluteUrl(const QString &url);
    // Image, video, audio or PDF: the kinds that are opened after saving.
    static bool _opensAfterSaving(const QString &path);
    // `safeName`, or "name (1).ext", "name (2).ext", ... when a file of that name is in `folder`.
    static QString _bosAd(const QString &folder, const QString &safeName);

    // The most of an error answer held in memory; the file itself goes to disk as it comes.
    static constexpr qint64 kMaxErrorPageBytes = qint64(1) * 1024 * 1024;

    // Per-phase limits of the transfer; tests shorten them.
    static inline std::chrono::milliseconds _connectLimit{30000};
    static inline std::chrono::milliseconds _receiveLimit{600000};
    // The target folder; empty means the system's Downloads (or documents) folder.
    static inline QString _folderForTests;

private:
    static QCoro::Task<> _indirDosyaya(QString url, QString safeName, bool openAfterSaving = true);
    static void _failed(const QString &message, const QString &title);
};
