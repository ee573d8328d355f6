#pragma once

#include "platform/Engine.h"

#include <QPointer>
#include <QQuickItem>

// The contract screen: ten inventory items of one quality and StatTrack state
// for one item of the next quality.
class ContractManager : public platform::Behaviour {
    Q_OBJECT
public:
    ContractManager();
    ~ContractManager() override;
    static ContractManager* contractManager;

    void Awake() override;
    void Start() override;
    void Update() override;

    Q_INVOKABLE void viewWeap();
    Q_INVOKABLE void viewAllAgain();
    Q_INVOKABLE void GoObmen();
    Q_INVOKABLE void BackInv();
    Q_INVOKABLE void BackParent();
    Q_INVOKABLE void Advert();

    QPointer<QQuickItem> Content, weaplist, weapcontent, contractlist, obmen, back, contractdrop, blockimage, anothergun,
        inventorypan;
};
