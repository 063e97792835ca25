#pragma once
// What the maze and the fruit game take from the common game flow: the
// level chosen, the game points, the result recorded in the player's counters.

int gamelevel();                  // 1 Easy, 2 Medium, 3 Hard
void setgamelevel(int level);
void setgamepoints(int points);
void recordgame(int game, int points, int wins, int losses);
