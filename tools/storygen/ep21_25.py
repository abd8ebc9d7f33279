# Bonus episodes 21 to 25: spring cleaning, the maid café, the collab, the stars, the promise.

EP21 = """
mgr L=mgr:Exasperated R=ruvi:Troubled bg=28 bgm=Story_Main@1 se=Dosu | ……この段ボールの山、いつからここに？ | ...How long has this mountain of boxes been here? | ……이 상자 더미, 언제부터 여기 있었던 거야? | ……这堆纸箱，是什么时候堆在这里的？ | ……這堆紙箱，是什麼時候堆在這裡的？
ruvi R?_22_Sweat | えっと……ファンのみんなからのプレゼントと、機材の箱と、衣装と……。 | Um... presents from the fans, boxes from the gear, costumes... | 어…… 팬들이 보내 준 선물이랑, 장비 상자랑, 의상이랑……. | 呃……粉丝们送的礼物、器材的箱子、服装……。 | 呃……粉絲們送的禮物、器材的箱子、服裝……。
mgr L=:Serious | 今日は大掃除よ。塔の公演も終わったし、<r="しんきいってん">心機一転</r>。 | Today we do a big clean. The tower concert's over; time for a fresh start. | 오늘은 대청소야. 탑 공연도 끝났으니 새 마음으로. | 今天大扫除。塔下的演出也结束了，焕然一新吧。 | 今天大掃除。塔下的演出也結束了，煥然一新吧。
ruvi R=:Smiling R!Nod | はーい！ | Okaaay! | 네~에! | 好——！ | 好——！
se=Dosu@0.2 - | 箱を開けるたびに、思い出がひとつずつ出てくる。 | Every box they opened held another memory. | 상자를 열 때마다 추억이 하나씩 나왔다. | 每打开一个箱子，就冒出一段回忆。 | 每打開一個箱子，就冒出一段回憶。
ruvi R=:Surprised R?_38_Sparkle | これ、宇宙服！ほんとに買っちゃったやつ！ | Look, the space suit! The one I actually went and bought! | 이거, 우주복! 진짜로 사 버린 거! | 这个，宇航服！我真的买下来的那件！ | 這個，太空衣！我真的買下來的那件！
mgr L=:Exasperated L?_22_Sweat | 結局一回しか着てないわよね。 | And you wore it exactly once. | 결국 한 번밖에 안 입었지. | 结果只穿过一次吧。 | 結果只穿過一次吧。
ruvi R=:Tsukkomi | 一回で同接が三倍になったんですから、元は取れてます！ | That one time tripled our viewers, so it paid for itself! | 한 번에 동시 접속이 세 배가 됐으니까 본전은 뽑았어요! | 那一次同时在线翻了三倍，早就回本了！ | 那一次同時在線翻了三倍，早就回本了！
ruvi R=:Surprised | あっ……。 | Oh... | 앗……. | 啊……。 | 啊……。
ruvi R=:Smiling R?_34_Flower | これ、最初の配信で使ったマイク！ | This is the mic I used for my very first stream! | 이거, 첫 방송 때 쓴 마이크! | 这是第一次直播时用的麦克风！ | 這是第一次直播時用的麥克風！
mgr L=:Surprised | まだあったのね。音も悪いし、ノイズも入るし……。 | You still have that? The sound was bad, it picked up noise... | 아직 있었구나. 음질도 나쁘고 잡음도 들어가고……. | 原来还在啊。音质又差，还有杂音……。 | 原來還在啊。音質又差，還有雜音……。
ruvi R=:EyesClosed | でも、このマイクが、ふたりに声を届けてくれたんです。 | But this mic is what carried my voice to those first two. | 그래도 이 마이크가 두 사람에게 목소리를 전해 줬어요. | 可是，就是这支麦克风，把我的声音传给了那两个人。 | 可是，就是這支麥克風，把我的聲音傳給了那兩個人。
mgr L=:Smiling | 捨てないで取っておきましょう。 | Let's keep it. Don't throw it out. | 버리지 말고 간직해 두자. | 别扔，留着吧。 | 別扔，留著吧。
ruvi R!Bounce | はい！……あ、こっちは手紙の束。 | Yes! ...Oh, and here's a bundle of letters. | 네! ……아, 이쪽은 편지 묶음. | 好！……啊，这边是一沓信。 | 好！……啊，這邊是一疊信。
fan | 「ルヴィちゃんの配信を見て、この町に引っ越してきました。毎日が楽しいです。」 | "I moved to this town after watching your streams, Ruvi. Every day is fun now." | "루비의 방송을 보고 이 마을로 이사 왔어요. 매일이 즐거워요." | “看了露薇的直播，我搬到了这个小镇。每天都很开心。” | 「看了露薇的直播，我搬到了這個小鎮。每天都很開心。」
girl | 「おばあちゃんと、毎晩いっしょに配信を見ています。」 | "Grandma and I watch your stream together every night." | "할머니랑 매일 밤 같이 방송을 보고 있어요." | “我和奶奶每天晚上一起看直播。” | 「我和奶奶每天晚上一起看直播。」
ruvi R=:Crying R?_45_HeartA | ……大掃除、ぜんぜん進まないです。 | ...This cleaning isn't getting anywhere. | ……대청소가 전혀 진척이 안 돼요. | ……大扫除，完全没有进展。 | ……大掃除，完全沒有進展。
mgr L=:Smiling L?_32_Laugh | いいのよ。こういうのは、読むための大掃除なんだから。 | That's fine. This kind of cleaning is really for reading. | 괜찮아. 이런 건 읽으려고 하는 대청소니까. | 没关系。这种大扫除，本来就是为了读信嘛。 | 沒關係。這種大掃除，本來就是為了讀信嘛。
bg=01 bgm=Story_Op_Inst_Loop@1.5 - | 夕方。片付いた部屋の棚に、古いマイクと手紙の箱が並んで置かれた。 | Evening. On the shelf of the tidied room sat the old mic and the box of letters, side by side. | 저녁. 정리된 방의 선반에 낡은 마이크와 편지 상자가 나란히 놓였다. | 傍晚。收拾好的房间的架子上，并排摆着旧麦克风和装信的盒子。 | 傍晚。收拾好的房間的架子上，並排擺著舊麥克風和裝信的盒子。
ruvi R=:Smiling | 事務所、広くなりましたね。 | The office feels so much bigger now. | 사무소가 넓어졌네요. | 事务所变宽敞了呢。 | 事務所變寬敞了呢。
mgr L=:Normal | 空いたところに、何を置く？ | What will we put in the empty space? | 빈 곳엔 뭘 둘래? | 空出来的地方，要放什么？ | 空出來的地方，要放什麼？
ruvi R=:Smiling R?_27_LightBulb | これからの思い出です！ | The memories still to come! | 앞으로의 추억이요! | 放以后的回忆！ | 放以後的回憶！
mgr L=:Smiling L!Nod | いい答えね。じゃあ、まずはあの宇宙服から片付けましょうか。 | Good answer. Then let's start by putting away that space suit. | 좋은 대답이네. 그럼 우선 그 우주복부터 치울까. | 好回答。那先从那件宇航服开始收拾吧。 | 好回答。那先從那件太空衣開始收拾吧。
ruvi R=:Tsukkomi R?_29_ReactionPon | それも思い出ですー！ | That's a memory too! | 그것도 추억이에요~! | 那也是回忆啦——！ | 那也是回憶啦——！
- | 結局、宇宙服はいちばん目立つ棚に飾られることになった。 | In the end, the space suit was displayed on the most prominent shelf. | 결국 우주복은 가장 눈에 띄는 선반에 장식되었다. | 最后，宇航服被摆在了最显眼的架子上。 | 最後，太空衣被擺在了最顯眼的架子上。
"""

EP22 = """
town R=ruvi:Surprised bg=29 bgm=Story_Live@1 se=Chime | というわけで、今日一日、店長をお願いね！ | So that's that. You're the manager for the day! | 그런 이유로, 오늘 하루 점장 부탁해! | 就是这样，今天一天就拜托你当店长啦！ | 就是這樣，今天一天就拜託妳當店長啦！
ruvi R?_56_PanicBubble | ど、どういうわけですか！？ | S-so what's what!? | 무, 무슨 이유요!? | 什、什么就是这样！？ | 什、什麼就是這樣！？
town | 看板娘の企画、大成功だったでしょ？常連さんたちが、ルヴィちゃんにもう一度来てほしいって。 | The poster-girl campaign was a huge hit, right? The regulars want you back for another day. | 간판 아가씨 기획, 대성공이었잖아? 단골들이 루비가 한 번 더 와 줬으면 한대. | 招牌店员的企划大获成功了吧？常客们都想让露薇再来一次。 | 招牌店員的企劃大獲成功了吧？常客們都想讓露薇再來一次。
mgr L=mgr:Smiling | 配信の企画としてもおもしろいわ。「メイド喫茶、一日店長」。 | It'd make a fun stream event too. "Maid Café Manager for a Day". | 방송 기획으로도 재밌겠어. '메이드 카페, 일일 점장'. | 作为直播企划也很有意思。“女仆咖啡厅，一日店长”。 | 作為直播企劃也很有意思。「女僕咖啡廳，一日店長」。
ruvi R=:Serious R!Nod | ……わかりました。やるからには、全力で！ | ...All right. If I'm doing it, I'm going all out! | ……알겠어요. 하는 이상 전력으로! | ……明白了。既然要做，就全力以赴！ | ……明白了。既然要做，就全力以赴！
se=Chime - | カランコロン。最初のお客さんが、扉を開けた。 | Ding-a-ling. The first customer opened the door. | 딸랑딸랑. 첫 손님이 문을 열었다. | 叮铃叮铃。第一位客人推开了门。 | 叮鈴叮鈴。第一位客人推開了門。
ruvi R=:Smiling R!Bounce | いらっしゃいませ、ご主人さま！……合ってる？ | Welcome home, Master! ...Did I do that right? | 어서 오세요, 주인님! ……맞나? | 欢迎回来，主人！……这样对吗？ | 歡迎回來，主人！……這樣對嗎？
oldA | わしがご主人さまか。長生きはするもんじゃのう。 | I'm the master, am I? It pays to live a long life. | 내가 주인님이라니. 오래 살고 볼 일이구먼. | 我是主人啊。活得久真是好事。 | 我是主人啊。活得久真是好事。
town | 満点だよ！ | Full marks! | 만점이야! | 满分！ | 滿分！
ruvi R=:Embarrassed R?_17_Embarrassed | お、おじいちゃん！？常連さんって……。 | G-Grandpa!? You're one of the regulars...? | 하, 할아버지!? 단골이라는 게……. | 爷、爷爷！？常客原来是……。 | 爺、爺爺！？常客原來是……。
oldB | わしもおるぞ。オムライスに、猫の絵を描いてもらえるかの。 | I'm here too. Could you draw a cat on my omelette rice? | 나도 있다. 오므라이스에 고양이 그림 그려 줄 수 있나. | 我也在哦。能在蛋包饭上画只猫吗？ | 我也在喔。能在蛋包飯上畫隻貓嗎？
ruvi R=:Smiling R?_33_Lively | はい！おいしくなあれ、おいしくなあれ……。 | Coming up! Get tasty, get tasty... | 네! 맛있어져라, 맛있어져라……. | 好的！变好吃吧，变好吃吧……。 | 好的！變好吃吧，變好吃吧……。
oldB | ……これは、猫かの？ | ...Is this a cat? | ……이건 고양이인가? | ……这是猫吗？ | ……這是貓嗎？
ruvi R=:Troubled R?_26_SweatD_Drop | ね、猫です！たぶん！ | I-it's a cat! Probably! | 고, 고양이예요! 아마도! | 是、是猫！大概！ | 是、是貓！大概！
se=Gaya - | 昼を過ぎると、店の前には行列ができていた。配信を見た人が、町の外からも次々やってくる。 | By afternoon, there was a line outside. People who'd seen the stream kept arriving, even from outside town. | 점심이 지나자 가게 앞에 줄이 생겼다. 방송을 본 사람들이 마을 밖에서도 잇따라 찾아왔다. | 过了中午，店门口排起了长队。看了直播的人接连从镇外赶来。 | 過了中午，店門口排起了長隊。看了直播的人接連從鎮外趕來。
mgr L=:Surprised | ……予想の三倍よ。オムライスの卵が足りないわ。 | ...Three times what we expected. We're running out of eggs for the omelettes. | ……예상의 세 배야. 오므라이스 달걀이 모자라. | ……是预想的三倍。做蛋包饭的鸡蛋不够了。 | ……是預想的三倍。做蛋包飯的雞蛋不夠了。
girl | わたし、コンビニまで買いに行ってくる！ | I'll run to the corner store and get more! | 내가 편의점까지 사러 갔다 올게! | 我去便利店买！ | 我去便利商店買！
fan | わたし、お皿洗いします！ファンですから！ | I'll do the dishes! I'm a fan, after all! | 저는 설거지할게요! 팬이니까요! | 我来洗盘子！因为我是粉丝！ | 我來洗盤子！因為我是粉絲！
ruvi R=:Smiling R?_47_HeartC_Around | みんな……！ | Everyone...! | 모두……! | 大家……！ | 大家……！
bg=22 bgm=Story_Main@1.5 - | 閉店後。くたくたのルヴィの前に、お店の人がそっとケーキを置いた。 | After closing. The café owner quietly set a slice of cake in front of the exhausted Ruvi. | 폐점 후. 녹초가 된 루비 앞에 가게 주인이 살며시 케이크를 놓았다. | 打烊后。店里的人轻轻地把一块蛋糕放在筋疲力尽的露薇面前。 | 打烊後。店裡的人輕輕地把一塊蛋糕放在筋疲力盡的露薇面前。
town | 今日いちばん売れたのは、店長の笑顔だったよ。 | Today's best seller was our manager-for-a-day's smile. | 오늘 제일 잘 팔린 건 점장의 웃는 얼굴이었어. | 今天卖得最好的，是店长的笑容。 | 今天賣得最好的，是店長的笑容。
ruvi R=:TiredSmile R?_19_ReliefSigh | えへへ……。店長って、配信者と似てますね。来てくれた人に、楽しかったって帰ってもらう仕事。 | Hehe... Running a café is a lot like streaming. It's all about sending people home happy. | 에헤헤……. 점장이란 거, 방송인이랑 닮았네요. 와 준 사람이 즐거웠다며 돌아가게 하는 일. | 嘿嘿……店长和主播很像呢。都是让来的人开开心心回去的工作。 | 嘿嘿……店長和主播很像呢。都是讓來的人開開心心回去的工作。
mgr L=:Smiling L!Nod | ええ。今日のあなたは、両方とも満点だったわ。 | Yes. And today, you got full marks at both. | 응. 오늘의 넌 둘 다 만점이었어. | 嗯。今天的你，两样都是满分。 | 嗯。今天的妳，兩樣都是滿分。
ruvi R=:Smiling R!Bounce | 次は、マネージャーさんも一緒にメイド服で！ | Next time, you wear a maid outfit with me, Manager! | 다음엔 매니저님도 같이 메이드복 입어요! | 下次，经纪人也一起穿女仆装吧！ | 下次，經紀人也一起穿女僕裝吧！
mgr L=:Embarrassed L?_61_BlushSmoke | ……か、考えておくわ。 | ...I-I'll think about it. | ……새, 생각해 볼게. | ……我、我考虑一下。 | ……我、我考慮一下。
"""

EP23 = """
lum L=lum:Smiling R=ruvi:Surprised bg=04 bgm=Story_Live@1 se=Hokou | よっ、ルヴィ。引っ越してきちゃった。 | Hey, Ruvi. I moved here. | 여, 루비. 이사 와 버렸어. | 哟，露薇。我搬过来了。 | 喲，露薇。我搬過來了。
ruvi R!VerticalShake R?_08_ExclamationB_Fall | ルミナさん！？引っ越しって……大手の事務所は！？ | Lumina!? Moved here...? What about the big agency!? | 루미나 씨!? 이사라니…… 대형 사무소는요!? | 露米娜小姐！？搬过来……那大型事务所呢！？ | 露米娜小姐！？搬過來……那大型事務所呢！？
lum L=:Normal | 辞めた。塔の下であの歌を聞いたら、自分で決めた配信がしたくなってさ。 | I quit. After hearing that song beneath the tower, I wanted to do streams I decide on myself. | 그만뒀어. 탑 아래에서 그 노래를 듣고 나니까, 내가 정한 방송이 하고 싶어져서. | 辞了。在塔下听了那首歌，就想做自己决定的直播了。 | 辭了。在塔下聽了那首歌，就想做自己決定的直播了。
lum L=:EvilSmile | で、記念すべき独立第一回は、きみとのコラボ。どう？ | So, my first stream as an independent: a collab with you. What do you say? | 그래서 기념할 만한 독립 첫 방송은 너랑 콜라보. 어때? | 所以，值得纪念的独立第一场，是和你联动。怎么样？ | 所以，值得紀念的獨立第一場，是和妳聯動。怎麼樣？
ruvi R=:Smiling R!Bounce*2 R?_36_ConfettiB_Pop | やります！やりたいです！ | Yes! I'd love to! | 할게요! 하고 싶어요! | 我要！我想做！ | 我要！我想做！
mgr C=mgr:Smiling | スタジオは押さえてあるわ。勝負企画にする？ | I've already booked a studio. Shall we make it a showdown? | 스튜디오는 잡아 뒀어. 승부 기획으로 할까? | 录影棚已经订好了。要做成对决企划吗？ | 錄影棚已經訂好了。要做成對決企劃嗎？
lum L=:Normal | ……いや。勝負じゃなくて、一緒に楽しむのも悪くないな。 | ...Nah. Not a contest. Just having fun together doesn't sound bad. | ……아니. 승부가 아니라, 같이 즐기는 것도 나쁘지 않겠다. | ……不了。不是对决，一起享受也不错。 | ……不了。不是對決，一起享受也不錯。
C=- bg=30 bgm=Story_Stream@1 se=Button_Click ruvi | こんばんルヴィ！今日は、なんとスペシャルゲストが来ています！ | Good evening! Tonight, believe it or not, we have a special guest! | 안녕하루비! 오늘은 무려 스페셜 게스트가 와 있어요! | 晚上好！今天居然来了特别嘉宾！ | 晚上好！今天居然來了特別嘉賓！
lum L=:Smiling L!Nod | どうも。元ランキング一位、現在ただの新人、ルミナです。 | Hi. Former number one, currently just a rookie. I'm Lumina. | 안녕. 전 랭킹 1위, 현재는 그냥 신인, 루미나야. | 大家好。前排行榜第一，现在只是个新人，露米娜。 | 大家好。前排行榜第一，現在只是個新人，露米娜。
chat se=Holo_Window@0.2 fx=line | 「！？！？」「夢のコラボ」「ルミナちゃん独立したの！？」 | "!?!?" "Dream collab." "Lumina went indie!?" | "!?!?" "꿈의 콜라보" "루미나 독립했어!?" | “！？！？”“梦幻联动”“露米娜独立了！？” | 「！？！？」「夢幻聯動」「露米娜獨立了！？」
fx=reset ruvi R=:Smiling | 今日はふたりで、あの三面のボスに再挑戦します！ | Tonight, the two of us are taking another crack at that third boss! | 오늘은 둘이서 그 3스테이지 보스에 재도전할게요! | 今天我们两个人，再次挑战那个第三关头目！ | 今天我們兩個人，再次挑戰那個第三關頭目！
lum L=:EvilSmile | 十七回もかかった人がいるって聞いたけど。 | I hear somebody needed seventeen tries last time. | 열일곱 번이나 걸린 사람이 있다던데. | 听说有人上次花了十七次。 | 聽說有人上次花了十七次。
ruvi R=:Tsukkomi R?_29_ReactionPon | 言わないでくださいー！ | Don't bring that up! | 그 얘긴 하지 마세요~! | 别说出来啦——！ | 別說出來啦——！
se=Click - | ふたりのキャラクターが、画面の中を並んで駆けていく。 | Their two characters ran side by side across the screen. | 두 사람의 캐릭터가 화면 속을 나란히 달려 나간다. | 两人的角色在屏幕里并肩奔跑。 | 兩人的角色在螢幕裡並肩奔跑。
lum L=:Surprised L?_07_ExclamationA | あっ、ごめん、落ちた！ | Oh, sorry, I fell! | 앗, 미안, 떨어졌어! | 啊，抱歉，掉下去了！ | 啊，抱歉，掉下去了！
ruvi R=:Serious | 任せてください！……えいっ！ | Leave it to me! ...Hyah! | 맡겨 주세요! ……얍! | 交给我吧！……嘿！ | 交給我吧！……嘿！
se=Kira ruvi R=:Smiling R!Bounce R?_38_Sparkle | 一回で越えたー！ | Got it on the first try! | 한 번에 넘었다~! | 一次就过了——！ | 一次就過了——！
chat | 「成長してる」「泣いた」「ふたりとも最高」 | "She's grown so much." "I'm crying." "They're both amazing." | "성장했다" "울었다" "둘 다 최고" | “成长了”“哭了”“两个人都太棒了” | 「成長了」「哭了」「兩個人都太棒了」
lum L=:Smiling L?_32_Laugh | ……はは。ひとりで一位を守ってたときより、ずっと楽しい。 | ...Ha ha. This is way more fun than guarding first place all alone. | ……하하. 혼자서 1위를 지키던 때보다 훨씬 즐거워. | ……哈哈。比一个人守着第一名的时候，开心多了。 | ……哈哈。比一個人守著第一名的時候，開心多了。
se=Haishin_end bgm=Story_Main@1 ruvi R=:Smiling | ルミナさん、この町はどうですか？ | Lumina, how do you like this town? | 루미나 씨, 이 마을은 어때요? | 露米娜小姐，这个小镇怎么样？ | 露米娜小姐，這個小鎮怎麼樣？
lum L=:MelancholySmile | コンビニのおばさんに、おにぎりもらった。……配信、見てたって。 | The lady at the corner store gave me a rice ball. ...She said she watches my streams. | 편의점 아주머니가 주먹밥을 줬어. ……방송 보고 있었대. | 便利店的阿姨送了我一个饭团。……说她看过我的直播。 | 便利商店的阿姨送了我一個飯糰。……說她看過我的直播。
lum L=:Smiling | 数字の向こうの顔、久しぶりに見えたよ。 | For the first time in ages, I could see the faces behind the numbers. | 숫자 너머의 얼굴, 오랜만에 보였어. | 久违地看到了数字背后的脸。 | 久違地看到了數字背後的臉。
ruvi R=:Smiling R?_45_HeartA | またやろうね！ | Let's do this again! | 또 하자! | 下次再一起玩吧！ | 下次再一起玩吧！
lum L=:EvilSmile L!Nod | もちろん。次は、ランキングも取り返すけどね。 | Sure. Though next time, I'm taking the top spot back. | 당연하지. 다음엔 랭킹도 되찾을 거지만. | 当然。不过下次，我可要把第一名抢回来。 | 當然。不過下次，我可要把第一名搶回來。
- | その夜のランキングで、ふたりの名前は一位と二位に並んでいた。 | In that night's ranking, their two names stood side by side in first and second place. | 그날 밤 랭킹에서 두 사람의 이름은 1위와 2위에 나란히 올라 있었다. | 那晚的排行榜上，两人的名字并列第一和第二。 | 那晚的排行榜上，兩人的名字並列第一和第二。
"""

EP24 = """
- L=mgr:Normal R=ruvi:Smiling bg=31 bgm=Story_Op_Inst_Loop@2 se=Hokou | 丘のいちばん上。新しく据えた望遠鏡のまわりに、満天の星が広がっていた。 | The very top of the hill. Around the newly installed telescope, the sky was full of stars. | 언덕 맨 꼭대기. 새로 설치한 망원경 주위로 하늘 가득 별이 펼쳐져 있었다. | 山丘的最高处。新装好的望远镜周围，是满天的繁星。 | 山丘的最高處。新裝好的望遠鏡周圍，是滿天的繁星。
ruvi R?_40_SparkleB_Around | わあ……！星って、こんなにあったんですね。 | Wow...! I never knew there were this many stars. | 와아……! 별이 이렇게나 많았군요. | 哇……！原来星星有这么多啊。 | 哇……！原來星星有這麼多啊。
mgr L=:Smiling | 町の明かりが増えても、ここからならよく見えるわ。 | Even with the town so bright now, you can see them well from here. | 마을 불빛이 늘어도, 여기서라면 잘 보여. | 就算小镇的灯光变多了，在这里也能看得很清楚。 | 就算小鎮的燈光變多了，在這裡也能看得很清楚。
ruvi R=:Normal | マネージャーさんと、こうやってゆっくり話すの、久しぶりです。 | It's been a long time since we just talked like this. | 매니저님이랑 이렇게 느긋하게 이야기하는 거 오랜만이에요. | 好久没有和经纪人这样悠闲地聊天了。 | 好久沒有和經紀人這樣悠閒地聊天了。
mgr L=:Normal | そうね。ずっと走りっぱなしだったもの。 | It has. We've been running nonstop. | 그러게. 계속 달리기만 했으니까. | 是啊。一直都在全速奔跑嘛。 | 是啊。一直都在全速奔跑嘛。
ruvi R=:Questioning R?_01_QuestionA | マネージャーさんは、どうしてマネージャーになったんですか？ | Manager, why did you become a manager? | 매니저님은 왜 매니저가 되셨어요? | 经纪人，你为什么会成为经纪人呢？ | 經紀人，妳為什麼會成為經紀人呢？
mgr L=:EyesClosed | ……子どものころ、歌姫の公演を見たの。客席の、いちばん後ろで。 | ...When I was little, I saw the Diva in concert. From the very back row. | ……어렸을 때 디바의 공연을 봤어. 객석 맨 뒤에서. | ……小时候，我看过歌姬的演出。在观众席的最后一排。 | ……小時候，我看過歌姬的演出。在觀眾席的最後一排。
mgr L=:MelancholySmile | 顔なんて豆粒みたいだったのに、声だけはまっすぐ届いた。わたしに向けて歌ってくれてるって、本気で思った。 | She was the size of a bean from there, but her voice reached me straight. I truly believed she was singing to me. | 얼굴은 콩알만 했는데, 목소리만큼은 곧게 닿았어. 나를 향해 불러 주고 있다고 진심으로 생각했지. | 她的脸小得像豆粒，声音却笔直地传了过来。我真心觉得，她是在为我唱歌。 | 她的臉小得像豆粒，聲音卻筆直地傳了過來。我真心覺得，她是在為我唱歌。
mgr L=:Normal | 歌う才能はなかったけど、ああいう声を、誰かに届ける手伝いがしたかったの。 | I had no talent for singing. But I wanted to help a voice like that reach people. | 노래에 재능은 없었지만, 그런 목소리를 누군가에게 전하는 걸 돕고 싶었어. | 我没有唱歌的天分，但我想帮助那样的声音传达给别人。 | 我沒有唱歌的天分，但我想幫助那樣的聲音傳達給別人。
ruvi R=:Surprised R?_28_NoticeLine | じゃあ、ラヴラダさんのこと……。 | Then, about Ravurada... | 그럼 라브라다 씨 일은……. | 那么，拉芙拉达小姐的事……。 | 那麼，拉芙拉達小姐的事……。
mgr L=:Smiling | 最初から知ってたわ。噴水のそばで歌ってるのを見て、あなたに会わせたかった。 | I knew all along. When I saw her singing by the fountain, I wanted you to meet her. | 처음부터 알고 있었어. 분수 옆에서 노래하는 걸 보고, 너랑 만나게 해 주고 싶었어. | 我一开始就知道。看到她在喷泉旁唱歌，就想让你们见面。 | 我一開始就知道。看到她在噴泉旁唱歌，就想讓妳們見面。
ruvi R=:Tsukkomi R?_10_AngerSharp | あのお使い、わざとだったんですか！？ | So that errand was on purpose!? | 그 심부름, 일부러였어요!? | 那次跑腿，是故意的吗！？ | 那次跑腿，是故意的嗎！？
mgr L=:EvilSmile L?_32_Laugh | さあ、どうかしら。 | Who can say? | 글쎄, 어떨까. | 谁知道呢。 | 誰知道呢。
ruvi R=:Smiling | ……ありがとうございます。ぜんぶ。 | ...Thank you. For everything. | ……고맙습니다. 전부 다. | ……谢谢你。为了这一切。 | ……謝謝妳。為了這一切。
mgr L=:Normal | お礼を言うのはわたしのほう。あなたのおかげで、もう一度あの声を聞けたもの。 | I'm the one who should thank you. Because of you, I got to hear that voice again. | 고마운 건 나야. 네 덕분에 그 목소리를 다시 들을 수 있었으니까. | 该道谢的是我。多亏了你，我才能再次听到那个声音。 | 該道謝的是我。多虧了妳，我才能再次聽到那個聲音。
ruvi R=:Questioning R?_01_QuestionA | あの声？ | That voice? | 그 목소리요? | 那个声音？ | 那個聲音？
mgr L=:Smiling | 客席のいちばん後ろまで、まっすぐ届く声。塔の下で、あなたが歌った声よ。 | A voice that reaches straight to the very back row. The voice you sang with beneath the tower. | 객석 맨 뒤까지 곧게 닿는 목소리. 탑 아래에서 네가 불렀던 목소리야. | 能笔直传到观众席最后一排的声音。就是你在塔下唱歌的声音。 | 能筆直傳到觀眾席最後一排的聲音。就是妳在塔下唱歌的聲音。
ruvi R=:Embarrassed R?_17_Embarrassed | ……て、照れます。 | ...Y-you're making me blush. | ……부, 부끄러워요. | ……好、好难为情。 | ……好、好難為情。
- | ルヴィは望遠鏡をのぞきこんだ。丸い視界の中で、ひとつの星が強く<r="またた">瞬</r>いている。 | Ruvi peered through the telescope. In its round view, one star was twinkling brightly. | 루비는 망원경을 들여다보았다. 동그란 시야 속에서 별 하나가 강하게 반짝이고 있었다. | 露薇凑近望远镜。圆形的视野中，一颗星星正闪烁着强烈的光芒。 | 露薇湊近望遠鏡。圓形的視野中，一顆星星正閃爍著強烈的光芒。
se=Kira ruvi R?_37_ShootingStar | 流れ星！ | A shooting star! | 별똥별! | 流星！ | 流星！
mgr L=:Smiling | あの星、あなたの配信みたいに明るいわ。 | That star is as bright as your streams. | 저 별, 네 방송처럼 밝네. | 那颗星星，和你的直播一样明亮。 | 那顆星星，和妳的直播一樣明亮。
ruvi R=:Serious R!Nod | もっと明るくなってみせます。 | I'll shine even brighter. Just watch. | 더 밝아져 보일게요. | 我会变得更加明亮给你看。 | 我會變得更加明亮給妳看。
ruvi R=:Smiling | 町の外の、もっと遠くの誰かにも見えるくらい。 | Bright enough for someone even farther away, beyond the town, to see. | 마을 밖, 더 먼 곳의 누군가에게도 보일 만큼. | 亮到连镇外、更远的地方的人都能看见。 | 亮到連鎮外、更遠的地方的人都能看見。
mgr L=:Smiling L?_34_Flower | ええ。そのときも、となりにいるわ。 | Yes. And I'll be right beside you then too. | 그래. 그때도 옆에 있을게. | 嗯。那时候，我也会在你身边。 | 嗯。那時候，我也會在妳身邊。
- | ふたりはしばらく、何も言わずに星を見上げていた。 | For a while, the two of them looked up at the stars without a word. | 두 사람은 한동안 아무 말 없이 별을 올려다보았다. | 两人好一阵子都没说话，只是仰望着星空。 | 兩人好一陣子都沒說話，只是仰望著星空。
"""

EP25 = """
- R=ruvi:Normal bg=01 bgm=Story_Main@1.5 se=Door_Open | はじまりの事務所。今はもう、狭いとは言えないほど機材と思い出でいっぱいだ。 | The office where it all began. It's so full of gear and memories now that no one could call it tiny. | 모든 것이 시작된 사무소. 지금은 좁다고 할 수 없을 만큼 장비와 추억으로 가득하다. | 一切开始的事务所。如今塞满了器材和回忆，已经称不上狭小了。 | 一切開始的事務所。如今塞滿了器材和回憶，已經稱不上狹小了。
mgr L=mgr:Smiling | 一年前、ここで「狭い」って言ったの、覚えてる？ | Remember saying "It's tiny" here, a year ago? | 1년 전에 여기서 '좁다'고 했던 거 기억나? | 还记得一年前，你在这里说“好小”吗？ | 還記得一年前，妳在這裡說「好小」嗎？
ruvi R=:Embarrassed R?_17_Embarrassed | 覚えてます……。机とマイクしかなくて。 | I remember... There was nothing but a desk and a mic. | 기억해요……. 책상이랑 마이크밖에 없었죠. | 记得……那时只有桌子和麦克风。 | 記得……那時只有桌子和麥克風。
mgr L=:Normal | 今のランキングは一位。町の人口は、あの日の十倍。 | Now you're first in the ranking. The town is ten times bigger than it was that day. | 지금 랭킹은 1위. 마을 인구는 그날의 열 배. | 现在排行榜第一。小镇人口是那天的十倍。 | 現在排行榜第一。小鎮人口是那天的十倍。
rav C=rav:Smiling se=Door_Open | お邪魔するわね。みんなを連れてきたわよ。 | Mind if I come in? I've brought everyone. | 실례할게. 다들 데려왔어. | 打扰了。我把大家都带来了。 | 打擾了。我把大家都帶來了。
lum L=lum:Smiling C!Nod | 外、すごい人だよ。町じゅう来てるんじゃない？ | It's packed outside. I think the whole town's here. | 밖에 사람 엄청 많아. 온 마을이 온 거 아냐? | 外面人超多的。是不是全镇都来了？ | 外面人超多的。是不是全鎮都來了？
ruvi R=:Surprised R?_07_ExclamationA | えっ、みんな！？ | What, everyone!? | 엇, 다들!? | 咦，大家！？ | 咦，大家！？
bg=32 bgm=Story_Live@1 se=Cheers L=mgr:Smiling C=- - | 事務所の前の通りは、見覚えのある顔でいっぱいだった。 | The street in front of the office was filled with familiar faces. | 사무소 앞 거리는 낯익은 얼굴들로 가득했다. | 事务所门前的街道上，挤满了熟悉的面孔。 | 事務所門前的街道上，擠滿了熟悉的面孔。
town | ルヴィちゃん、一周年おめでとう！ | Happy first anniversary, Ruvi! | 루비야, 1주년 축하해! | 露薇，一周年快乐！ | 露薇，一週年快樂！
oldA | わしらの町を、よう育ててくれた。 | You've raised our town up fine. | 우리 마을을 잘 키워 주었어. | 你把我们的小镇培育得真好。 | 妳把我們的小鎮培育得真好。
girl | おばあちゃんも来てるよ！歌姫のお友だちに会えたって、喜んでた！ | Grandma came too! She's so happy she got to see her old friend the Diva! | 할머니도 왔어! 디바 친구를 만났다고 기뻐하셨어! | 奶奶也来了！她说见到了歌姬老朋友，可高兴了！ | 奶奶也來了！她說見到了歌姬老朋友，可高興了！
fan | 最初の「初見です」から、ずっと見てます！これからも！ | I've been watching since that first "First time here"! And I always will! | 첫 "처음 왔어요"부터 계속 보고 있어요! 앞으로도요! | 从第一条“第一次来”开始，我一直在看！以后也会！ | 從第一條「第一次來」開始，我一直在看！以後也會！
boss | 今日は町から、ルヴィさんに贈り物がある。 | Today the town has a gift for you, Ruvi. | 오늘은 마을에서 루비 양에게 선물이 있네. | 今天，小镇要送露薇小姐一份礼物。 | 今天，小鎮要送露薇小姐一份禮物。
still=06 se=Kira - | 一枚の写真。塔を背に、町じゅうの人とルヴィが並んで笑っている。 | A single photograph. With the tower behind them, Ruvi and the whole town stand side by side, smiling. | 한 장의 사진. 탑을 배경으로 온 마을 사람들과 루비가 나란히 웃고 있다. | 一张照片。以塔为背景，全镇的人和露薇并排站着，笑得灿烂。 | 一張照片。以塔為背景，全鎮的人和露薇並排站著，笑得燦爛。
ruvi R=:Crying R?_45_HeartA | ……みんな、ありがとう。この町に来て、本当によかった。 | ...Thank you, everyone. I'm so glad I came to this town. | ……모두, 고마워요. 이 마을에 와서 정말 다행이에요. | ……谢谢大家。能来到这座小镇，真是太好了。 | ……謝謝大家。能來到這座小鎮，真是太好了。
still=- bg=18 bgm=Story_Cry@2 - | その夜。屋上で、ルヴィとマネージャーは、ふたりで町を見下ろしていた。 | That night, Ruvi and her manager stood together on the roof, looking down at the town. | 그날 밤, 옥상에서 루비와 매니저는 둘이서 마을을 내려다보고 있었다. | 那天夜里，露薇和经纪人两个人在屋顶俯瞰着小镇。 | 那天夜裡，露薇和經紀人兩個人在屋頂俯瞰著小鎮。
mgr L=:Normal | これから、どうしたい？ | What do you want to do next? | 이제 어떻게 하고 싶어? | 接下来，你想做什么？ | 接下來，妳想做什麼？
ruvi R=:Serious | もっと遠くまで、歌を届けたいです。町の外の、画面の向こうの、まだ会ったことのない誰かまで。 | I want my songs to go farther. Beyond the town, past the screen, to someone I haven't met yet. | 더 먼 곳까지 노래를 전하고 싶어요. 마을 밖, 화면 너머, 아직 만나 본 적 없는 누군가에게까지. | 我想把歌声传得更远。传到镇外，传到屏幕另一端，传到还没见过的某个人那里。 | 我想把歌聲傳得更遠。傳到鎮外，傳到螢幕另一端，傳到還沒見過的某個人那裡。
ruvi R=:Smiling | それから、いつか。わたしの歌を受け継いでくれる誰かにも。 | And someday, to whoever carries my song on, too. | 그리고 언젠가, 내 노래를 이어받아 줄 누군가에게도. | 还有总有一天，继承我歌声的那个人。 | 還有總有一天，繼承我歌聲的那個人。
mgr L=:Smiling L!Nod | いい夢ね。 | That's a good dream. | 좋은 꿈이네. | 真是个好梦想。 | 真是個好夢想。
ruvi R=:Smiling Rz=BustUp R?_38_Sparkle | ここから、また始めよう。 | Let's start again, from here. | 여기서부터 다시 시작하자. | 从这里，重新出发吧。 | 從這裡，重新出發吧。
mgr L=:Smiling | ええ。次の夢へ。 | Yes. On to the next dream. | 그래. 다음 꿈을 향해. | 嗯。向着下一个梦想。 | 嗯。向著下一個夢想。
mgr L=:Normal | 明日の配信の台本、もうできてるわよ。 | Tomorrow's stream script is already done, by the way. | 내일 방송 대본, 벌써 다 됐어. | 明天直播的剧本，已经写好了哦。 | 明天直播的劇本，已經寫好了喔。
ruvi R=:Smiling R?_32_Laugh | さすがです！……脱線しても、いいですか？ | Amazing! ...Can I go off-script? | 역시예요! ……옆길로 새도 돼요? | 不愧是你！……可以跑题吗？ | 不愧是妳！……可以跑題嗎？
mgr L=:Smiling | 戻ってこられるならね。 | As long as you find your way back. | 돌아올 수 있다면. | 只要你能绕回来就行。 | 只要妳能繞回來就行。
Rz=ResetFade bgm=Story_Main@2 _ | せーの……こんばんルヴィ！ | Ready... Good evening, it's Ruvi! | 하나, 둘…… 안녕하루비! | 预备……晚上好，我是露薇！ | 預備……晚上好，我是露薇！
"""

EPISODES = [('Ep21', EP21, 1), ('Ep22', EP22, 1), ('Ep23', EP23, 1), ('Ep24', EP24, 1), ('Ep25', EP25, 1)]
