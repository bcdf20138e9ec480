#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace tk {

// A list of handlers that one side raises and others listen to (the ad manager's results, the
// mission's events). Subscribing returns a token that unsubscribes the same handler again; a
// handler removed while the event is being raised is not called any more.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token subscribe(Handler handler) {
        const Token token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    void unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    Event& operator+=(Handler handler) {
        subscribe(std::move(handler));
        return *this;
    }

    void raise(Args... args) const {
        // A copy: a handler may subscribe or unsubscribe while we go.
        const std::vector<Entry> now = handlers_;
        for (const Entry& e : now)
            if (subscribed(e.token)) e.handler(args...);
    }
    size_t size() const { return handlers_.size(); }
    void clear() { handlers_.clear(); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    bool subscribed(Token token) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [token](const Entry& e) { return e.token == token; });
    }
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

} // namespace tk
