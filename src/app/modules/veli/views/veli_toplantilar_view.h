#pragma once
// The parent's meetings page: upcoming and past meetings with their details, the attendance
// reply of an upcoming planned meeting and the link of an online one (through the guarded
// opener, web addresses only).
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QUrl>

#include <memory>
#include <optional>

class VeliToplantiController;

class VeliToplantilarView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliToplantilarView(QWidget *parent = nullptr);
    ~VeliToplantilarView() override;

    // The meeting link as it is opened: trimmed, "https://" before a link without "://"; none
    // when it is empty. Whether it may open is the guarded opener's (web addresses only).
    static std::optional<QUrl> baglanti(const QString &link);
    // What a reply badge says of a reply on a past, cancelled or held meeting; empty for none.
    static QString rozetMetni(const std::optional<QString> &rsvp, bool iptal = false);

private:
    std::shared_ptr<VeliToplantiController> m_c;
};
