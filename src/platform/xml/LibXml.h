#pragma once
// Installs the libxml2 reader and writer as the program's XML services.
class LibXml {
public:
    // Safe to call more than once; the app calls it at start-up, tests in their fixture.
    static void install();
};
