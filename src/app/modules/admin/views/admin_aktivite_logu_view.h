#pragma once
// The platform's audit log: a filter card (dates, action prefix), the summary line and one card
// per record, each opening its detail.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QString>
#include <boost/json/value.hpp>

#include <memory>

class AdminAktiviteLoguController;

class AdminAktiviteLoguView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminAktiviteLoguView(QWidget *parent = nullptr);
    ~AdminAktiviteLoguView() override;

    // A record's detail as plain text: {key: value, ...}, arrays in brackets, texts unquoted.
    static QString detayMetni(const boost::json::value &value);

private:
    std::shared_ptr<AdminAktiviteLoguController> m_c;
};
