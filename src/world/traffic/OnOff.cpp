/*
 * update() starts the routine once per activation; after the routine has set due_, each further
 * update calls switchOn() itself.
 */
#include "world/traffic/OnOff.h"

#include "platform/core/Engine.h"

TK_REGISTER(OnOffBase) {}
TK_REGISTER(OnOff1) {}
TK_REGISTER(OnOff2) {}
TK_REGISTER(OnOffScritp) {}

void OnOffBase::update() {
    if (due_) switchOn();
    else if (!waiting_) {
        waiting_ = true;
        startCoroutine(MyMethod(), "MyMethod");
    }
}

void OnOffBase::onDisable() {
    // Deactivation stops the routine; the next activation waits the whole delay again.
    stopCoroutine("MyMethod");
    // Both flags must clear: a leftover waiting_ would keep the routine from starting again, a
    // leftover due_ would skip the delay.
    waiting_ = false;
    due_ = false;
}

tk::Routine OnOffBase::MyMethod() {
    co_await tk::WaitForSeconds{delay()};
    due_ = true;
    switchOn();
}

void OnOffBase::switchOn() {
    if (!aa) aa.reset(getComponent<AiS>());
    if (AiS* vehicle = aa.get()) vehicle->setEnabled(true);
}
