#pragma once

#include <curl/curl.h>
#include <string>

namespace BrightloomLib {

// libcurl's functions, from the library loaded at run time. It is not linked: its TLS, protocol and name libraries
// (some twenty-five) would otherwise load before the first frame of every run, though only a run with the news
// turned on ever downloads.
struct CurlLibrary {
    CURLcode (*GlobalInit)(long flags) = nullptr;
    CURL* (*EasyInit)() = nullptr;
    void (*EasyCleanup)(CURL* handle) = nullptr;
    CURLcode (*EasySetopt)(CURL* handle, CURLoption option, ...) = nullptr;
    CURLcode (*EasyPerform)(CURL* handle) = nullptr;
    const char* (*EasyStrerror)(CURLcode code) = nullptr;
    // Empty when every function above is there, otherwise why not (and they are all null).
    std::string Error;

    bool Loaded() const { return Error.empty(); }

    // Loads the library `name` and finds its functions. A loaded library stays for the rest of the process: its
    // TLS library's exit handlers must find it there.
    static CurlLibrary Load(const char* name);
    // The game's libcurl, loaded by the first call; any thread.
    static const CurlLibrary& Shared();
};

} // namespace BrightloomLib
