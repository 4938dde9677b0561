// Opening files in folders the plug-in does not control (the host's working
// directory, the plug-in folder) without being turned against the user: a
// link, FIFO or device planted under a file name must neither be written
// through nor block the caller, and a file is never grown past the size limit
// the process runs under (the system would stop the host with a signal).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace os {

enum class FileKind {
    Missing,  // nothing under that name
    Regular,  // a plain file, not reached through a link
    Link,     // a symbolic link (or other redirection), whatever it points to
    Other,    // directory, FIFO, device, socket
};

// What lies under path itself (a final link is not followed).
FileKind fileKindAt(const std::string& path);

enum class ReadOpen { Opened, Missing, Unusable };

// Opens an existing file for reading, following links, but only when it ends
// in a regular file; never waits on a FIFO or device. size is its length.
// Missing: nothing there. Unusable: something that cannot be read as a file.
ReadOpen openRegularFileForReading(const std::string& path, std::FILE*& file, uint64_t& size);

// Creates path, or empties the regular file already there, and opens it for
// writing (readBack: for reading too). Refuses (nullptr) anything reached
// through a link, anything not a regular file and a file with other names
// (hard links), so that no other file is ever changed; never waits.
std::FILE* createOwnFile(const std::string& path, bool readBack);

// The path a chain of links at path finally names (path itself when it is not
// a link); empty when the links go round in a loop.
std::string followLinks(const std::string& path);

// Puts the file at from in place of the one at to, replacing it when it
// exists, in one step where the system allows. False when it did not happen.
bool replaceFile(const std::string& from, const std::string& to);

// The largest size this process may give a file.
uint64_t fileSizeLimit();

}  // namespace os
