#pragma once
// "İK Analitik": the key figures with the department distribution and the backend's notes, the
// organisation tree and the staffing plan per department.
#include "app/records/kres/ik_analitik_model.h"

#include <QWidget>

class IkAnalitikTab : public QWidget {
    Q_OBJECT
public:
    explicit IkAnalitikTab(QWidget *parent = nullptr);
};

// One node of the organisation tree with everything under it, indented 20 per level.
class OrgNode : public QWidget {
    Q_OBJECT
public:
    OrgNode(const OrgDugum &kayit, int depth, QWidget *parent = nullptr);
    int depth() const { return m_depth; }

private:
    int m_depth;
};
