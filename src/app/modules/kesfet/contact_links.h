#pragma once
// The two contact links of the public pages (the landing page and the about page): the web
// site and the support line's chat. Both are settings of the deployment
// (assets/config/deployment.json); a link the system cannot open shows an error toast.
#include <QCoroTask>
#include <QString>
#include <QUrl>

class ContactLinks {
public:
    ContactLinks() = delete;

    // The web site as shown: a host name without a scheme.
    static QString websiteHost();
    static QUrl websiteUrl();
    // The support number as shown ("+90 850 555 12 34") and the chat address built from its
    // digits.
    static QString supportPhone();
    static QUrl whatsAppUrl();

    static QCoro::Task<> openWebsite();
    static QCoro::Task<> openWhatsApp();

    // Tests set their own values; empty texts return to the deployment file.
    static void setForTests(const QString &website, const QString &phone);
};
