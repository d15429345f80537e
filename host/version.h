#pragma once

// The version both programs print: the project's release, followed, in a
// build from a git checkout, by the checkout's description, as in
// "0.1 (84546ab-dirty)".
extern const char *const ProgramVersion;
