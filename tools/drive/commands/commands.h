// The command language. Each topic's file adds its rows to one table.
#pragma once

#include "drive/driver.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>

namespace Corvantis::Tessary {

/// The rest of a command's line. Every read throws `DriverError` when what it wants is not there.
class Arguments {
public:
    explicit Arguments(std::string_view text);

    bool HasMore() const { return !_rest.empty(); }
    bool IsNumberNext() const;
    std::string Word();
    double Number();
    double Seconds();
    /// Two numbers, counted from the top left, as a point of the engine.
    Engine::Vec2 Point(Driver& driver);
    /// The index of the next word among `choices`.
    int Choice(std::initializer_list<std::string_view> choices);
    /// Everything that is left, blanks included.
    std::string Rest();

private:
    std::string_view _rest;
};

enum class When { BeforeBoot, AfterBoot, Always };

struct Command {
    When Allowed;
    /// Puts its fields, if it has any, into `answer`.
    void (*Run)(Driver& driver, Arguments& arguments, Json& answer);
};

using CommandTable = std::map<std::string, Command, std::less<>>;

void AddSetUpCommands(CommandTable& table);
void AddTimeCommands(CommandTable& table);
void AddLookingCommands(CommandTable& table);
void AddActingCommands(CommandTable& table);
void AddLevelCommands(CommandTable& table);
void AddMonkeyCommand(CommandTable& table);
void AddOutsideCommands(CommandTable& table);
void AddWorkshopCommands(CommandTable& table);

Json RunCommand(Driver& driver, std::string_view line);

} // namespace Corvantis::Tessary
