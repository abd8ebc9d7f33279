# The episodes in playing order: (episode key, lines, number of its first line).
from ep01_05 import EPISODES as A
from ep06_10 import EPISODES as B
from ep11_15 import EPISODES as C
from ep16_20 import EPISODES as D
from ep21_25 import EPISODES as E

ALL = A + B + C + D + E
