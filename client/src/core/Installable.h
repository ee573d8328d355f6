#pragma once

namespace platform {

// A service of the game with one standard instance that a test (or the game's
// own set-up) can replace: Service::current() is the installed one, or the
// standard one when nothing is installed; Service::install(nullptr) goes back
// to the standard one. The standard instance is made on first use and lives as
// long as the program.
template <class Service, class Standard = Service>
class Installable {
public:
    static Service& current() {
        Service* s = slot();
        return s ? *s : standard();
    }
    static void install(Service* service) { slot() = service; }

private:
    static Service*& slot() {
        static Service* installed = nullptr;
        return installed;
    }
    static Service& standard() {
        static Standard* instance = new Standard();
        return *instance;
    }
};

}  // namespace platform
