# Episodes 1 to 5: the office, the first stream, the town's first favours, the fountain.

EP01 = """
mgr L=mgr:Smiling R=ruvi:Surprised L!Bounce bg=01 bgm=Story_Main@1 se=Door_Open | ここが今日からあなたの<r="じむしょ">事務所</r>よ。 | This is your office, starting today. | 오늘부터 여기가 네 사무소야. | 从今天起，这里就是你的事务所。 | 從今天起，這裡就是你的事務所。
ruvi R=:Surprised R?_07_ExclamationA | せ、狭い……でも、机もマイクもある！ | It's tiny... but there's a desk, and a microphone! | 조, 좁아…… 그래도 책상도 마이크도 있어! | 好、好小……不过有桌子，也有麦克风！ | 好、好小……不過有桌子，也有麥克風！
mgr L=:Normal | 狭いのは今だけ。ファンが増えれば、部屋も機材もどんどん良くなるわ。 | It's only small for now. As your fans grow, so will the room and the gear. | 좁은 건 지금뿐이야. 팬이 늘면 방도 장비도 점점 좋아질 거야. | 小只是暂时的。粉丝多了，房间和器材都会越来越好。 | 小只是暫時的。粉絲多了，房間和器材都會越來越好。
ruvi R=:Smiling R!Bounce | ファン……！わたしにも、できるかな。 | Fans...! Do you think I can really have some? | 팬……! 나한테도 생길까? | 粉丝……！我也能有吗？ | 粉絲……！我也能有嗎？
mgr L=:Serious | 正直に言うわね。この町の配信者ランキングで、あなたは今、最下位。 | I'll be honest. In this town's streamer ranking, you're dead last right now. | 솔직히 말할게. 이 마을 방송인 랭킹에서 넌 지금 꼴찌야. | 我就直说了。在这座小镇的主播排行榜上，你现在是倒数第一。 | 我就直說了。在這座小鎮的主播排行榜上，你現在是倒數第一。
ruvi R=:Troubled R?_22_Sweat | さ、最下位……。 | D-dead last... | 꼬, 꼴찌……. | 倒、倒数第一……。 | 倒、倒數第一……。
mgr L=:Smiling | 最下位ってことは、あとは上がるだけってこと。 | Dead last means the only way is up. | 꼴찌라는 건 이제 올라갈 일만 남았다는 거야. | 倒数第一，就代表接下来只会往上爬。 | 倒數第一，就代表接下來只會往上爬。
- | 窓の外には、古びた商店がぽつぽつと並んでいる。人通りはまだ少ない。 | Outside the window, a few worn-out shops dot the street. Hardly anyone walks by. | 창밖에는 낡은 가게들이 띄엄띄엄 서 있다. 지나가는 사람은 아직 적다. | 窗外零零星星地开着几家旧店，路上几乎没有行人。 | 窗外零零星星地開著幾家舊店，路上幾乎沒有行人。
mgr L=:Normal | この町も、あなたと同じ。これから育っていく町よ。 | This town is like you. It still has all its growing to do. | 이 마을도 너랑 같아. 이제부터 자라날 마을이야. | 这座小镇也和你一样，是一座正要成长的小镇。 | 這座小鎮也和你一樣，是一座正要成長的小鎮。
mgr | 配信で人を集めて、町の頼みごとも引き受けて。人が来れば、お店も家も増えていくわ。 | Draw people in with your streams, and take on the town's requests. Where people come, shops and homes follow. | 방송으로 사람을 모으고, 마을의 부탁도 들어줘. 사람이 오면 가게도 집도 늘어날 거야. | 用直播聚集人气，也接下镇上的委托。人来了，店铺和房子自然会变多。 | 用直播聚集人氣，也接下鎮上的委託。人來了，店鋪和房子自然會變多。
ruvi R=:Serious R!Nod | わかりました。まずは……今夜、初めての配信！ | Got it. So first... my very first stream, tonight! | 알겠어요. 그럼 우선…… 오늘 밤, 첫 방송! | 明白了。那首先……今晚，第一次直播！ | 明白了。那首先……今晚，第一次直播！
bg=02 bgm=Story_Stream@1 se=Kirikae - | その夜。 | That night. | 그날 밤. | 那天夜里。 | 那天夜裡。
ruvi R=:Worried R?_23_SweatA_Random | マイク、よし。カメラ、よし。アバター、よし……。手の震え、よくない……。 | Mic, check. Camera, check. Avatar, check... Shaking hands, not so check... | 마이크, 됐고. 카메라, 됐고. 아바타, 됐고…… 손 떨림은, 안 됐고……. | 麦克风，好。摄像头，好。虚拟形象，好……手在发抖，不好……。 | 麥克風，好。攝影機，好。虛擬形象，好……手在發抖，不好……。
mgr L=:Smiling | 見ている人はいないと思えばいいの。ひとりに話しかけるつもりで。 | Pretend nobody's watching. Talk as if you were talking to just one person. | 보는 사람이 없다고 생각해. 한 사람한테 말을 건다는 느낌으로. | 就当没人在看。想象你只是在跟一个人说话。 | 就當沒人在看。想像你只是在跟一個人說話。
se=Button_Click still=01 ruvi R=:Smiling | こ、こんばんルヴィ！今日から配信を始めました、ルヴィです！ | G-good evening! I'm Ruvi, and tonight's my very first stream! | 아, 안녕하루비! 오늘부터 방송을 시작한 루비예요! | 晚、晚上好！我是今天开始直播的露薇！ | 晚、晚上好！我是今天開始直播的露薇！
chat se=Holo_Window@0.3 | 「初見です」 | "First time here." | "처음 왔어요" | “第一次来” | 「第一次來」
chat | 「こんばんルヴィ、かわいい」 | "Evening, Ruvi. Cute greeting." | "안녕하루비, 귀엽다" | “晚上好露薇，好可爱” | 「晚上好露薇，好可愛」
ruvi R?_45_HeartA | コメント来た……！ふたりも……！ | Comments...! Two whole people...! | 댓글이다……! 두 명이나……! | 有弹幕了……！足足两个人……！ | 有留言了……！足足兩個人……！
- | 視聴者はふたり。それでも、画面の向こうに誰かがいる。 | Two viewers. Still, somebody is there on the other side of the screen. | 시청자는 두 명. 그래도 화면 너머에 누군가가 있다. | 观众只有两个。但屏幕的另一边，确实有人在。 | 觀眾只有兩個。但螢幕的另一邊，確實有人在。
still=- se=Haishin_end bgm=-@2 ruvi R=:Smiling | ……おつルヴィでした！また明日！ | ...That's all for tonight! See you tomorrow! | ……수고루비였어요! 내일 또 봐요! | ……今天就到这里！明天见！ | ……今天就到這裡！明天見！
mgr L=:Smiling L!Nod | 上出来よ。明日は町の人の頼みごとも見てみましょう。 | Well done. Tomorrow, let's look at what the town needs help with. | 잘했어. 내일은 마을 사람들 부탁도 한번 보자. | 做得很好。明天我们去看看镇上有什么委托。 | 做得很好。明天我們去看看鎮上有什麼委託。
ruvi L=- R=:EyesClosed | ……ふふ。ふたりに、届いた。 | ...Heh. It reached two people. | ……후후. 두 사람한테 닿았어. | ……呵呵。传达给两个人了。 | ……呵呵。傳達給兩個人了。
- bg=18 bgm=Story_Op_Inst_Loop@2 | マネージャーが帰ったあと、ルヴィは屋上でひとり、小さく歌を口ずさんだ。 | After her manager left, Ruvi went up to the roof alone and quietly hummed a song. | 매니저가 돌아간 뒤, 루비는 옥상에서 혼자 작게 노래를 흥얼거렸다. | 经纪人离开后，露薇独自来到屋顶，轻轻哼起了歌。 | 經紀人離開後，露薇獨自來到屋頂，輕輕哼起了歌。
ruvi R=:Normal R?_43_NoteA | ら、ら、ら……。 | La, la, la... | 라, 라, 라……. | 啦、啦、啦……。 | 啦、啦、啦……。
myst R?_28_NoticeLine | ……その歌声、いつか聞かせてね。 | ...Let me hear that voice of yours someday. | ……그 노랫소리, 언젠가 들려줘. | ……那歌声，总有一天让我好好听听吧。 | ……那歌聲，總有一天讓我好好聽聽吧。
ruvi R=:Surprised R!HorizontalShake | えっ！？だ、誰……？ | Huh!? Wh-who's there...? | 엇!? 누, 누구……? | 咦！？谁、谁在那里……？ | 咦！？誰、誰在那裡……？
- | 振り返っても、そこには夜風が吹いているだけだった。 | When she turned around, there was nothing but the night wind. | 돌아봤지만, 그곳엔 밤바람만 불고 있었다. | 她回过头，那里只有夜风吹过。 | 她回過頭，那裡只有夜風吹過。
"""

EP02 = """
town R=ruvi:Smiling bg=03 bgm=Story_Main@1 se=Chime | コンビニの手伝い、助かったよ！棚がぴかぴかだ。 | Thanks for helping at the store! The shelves are spotless. | 편의점 도와줘서 고마워! 진열대가 반짝반짝해. | 谢谢你来便利店帮忙！货架都亮晶晶的。 | 謝謝你來便利商店幫忙！貨架都亮晶晶的。
ruvi R!Bounce | えへへ。品出し、けっこう楽しかったです！ | Hehe. Stocking shelves was actually fun! | 에헤헤. 물건 진열, 꽤 재밌었어요! | 嘿嘿。上货其实挺好玩的！ | 嘿嘿。上貨其實挺好玩的！
town | 配信してるんだって？若い子がこの町に来てくれるなんて、何年ぶりかねえ。 | I hear you stream? It's been years since a young one moved to this town. | 방송한다며? 젊은 사람이 이 마을에 와 준 게 몇 년 만인지 몰라. | 听说你在做直播？好多年没有年轻人搬来这个镇了。 | 聽說你在做直播？好多年沒有年輕人搬來這個鎮了。
ruvi R=:Questioning R?_01_QuestionA | 町の人、減っちゃったんですか？ | Have people been leaving the town? | 마을 사람들이 줄어든 거예요? | 镇上的人变少了吗？ | 鎮上的人變少了嗎？
town | 大きな町に出ていく人ばかりでね。お客さんも、昔の半分もいないよ。 | Everyone heads off to the big cities. We don't get half the customers we used to. | 다들 큰 도시로 나가 버려서. 손님도 옛날의 반도 안 돼. | 大家都去大城市了。客人连以前的一半都不到。 | 大家都去大城市了。客人連以前的一半都不到。
ruvi R=:Serious R!Nod | じゃあ、配信でこのお店を宣伝しておきますね！ | Then I'll give your store a shout-out on my stream! | 그럼 방송에서 이 가게 홍보해 둘게요! | 那我在直播里帮你们宣传一下！ | 那我在直播裡幫你們宣傳一下！
town | ははは、頼もしいねえ。じゃあお礼に、これを持っていきな。 | Ha ha, that's the spirit. Here, take this as thanks. | 하하, 든든하네. 그럼 답례로 이거 가져가. | 哈哈，真可靠。那这个就当谢礼，拿去吧。 | 哈哈，真可靠。那這個就當謝禮，拿去吧。
ruvi R=:Surprised R?_38_Sparkle | おにぎり！しかも新商品！ | A rice ball! And it's a brand-new flavour! | 주먹밥! 게다가 신상품! | 饭团！还是新品！ | 飯糰！還是新品！
bg=01 se=Door_Open mgr L=mgr:Normal R=:Smiling | おかえり。初めての案件、ちゃんとこなしたみたいね。 | Welcome back. Looks like you handled your first job just fine. | 어서 와. 첫 의뢰, 잘 해낸 것 같네. | 欢迎回来。第一份委托好像完成得不错嘛。 | 歡迎回來。第一份委託好像完成得不錯嘛。
ruvi R!Bounce | はい！お店の人に、ありがとうって言われました！ | Yes! The shopkeeper said thank you! | 네! 가게 분이 고맙다고 하셨어요! | 嗯！店里的人跟我说谢谢了！ | 嗯！店裡的人跟我說謝謝了！
mgr L=:Smiling | 案件をこなすと、お金も評判も手に入る。町の人があなたを知ってくれるの。 | Jobs bring in money and reputation. The townsfolk get to know who you are. | 의뢰를 해내면 돈도 평판도 얻을 수 있어. 마을 사람들이 널 알게 되는 거지. | 完成委托能赚钱，也能积累口碑。镇上的人会渐渐认识你。 | 完成委託能賺錢，也能累積口碑。鎮上的人會漸漸認識你。
ruvi R=:Questioning | 配信と、町のお手伝い。どっちも大事なんですね。 | Streaming, and helping the town. Both of them matter. | 방송이랑 마을 돕기. 둘 다 중요하네요. | 直播和帮助小镇，两样都很重要呢。 | 直播和幫助小鎮，兩樣都很重要呢。
mgr L=:Normal | ええ。でも無理はしないこと。疲れたら、ちゃんとベッドで休むのよ。 | Right. But don't overdo it. When you're tired, rest properly in bed. | 그래. 하지만 무리는 금지. 지치면 꼭 침대에서 쉬어. | 没错。不过别太勉强。累了就好好上床休息。 | 沒錯。不過別太勉強。累了就好好上床休息。
ruvi R=:Embarrassed R?_17_Embarrassed | せんべい布団ですけどね……。 | It's a pretty thin futon, though... | 얇은 이불이긴 하지만요……. | 虽然只是一床薄被子……。 | 雖然只是一床薄被子……。
mgr L=:Smiling L?_32_Laugh | ふふ、それもいつか良いベッドに変えましょう。 | Heh. We'll swap it for a proper bed someday too. | 후후, 그것도 언젠가 좋은 침대로 바꾸자. | 呵呵，总有一天也换张好床吧。 | 呵呵，總有一天也換張好床吧。
bg=02 bgm=Story_Stream@1 se=Button_Click ruvi R=:Smiling | こんばんルヴィ！今日は、商店街のコンビニのお話をします！ | Good evening! Tonight I want to tell you about the corner store on our street! | 안녕하루비! 오늘은 상점가 편의점 이야기를 할게요! | 晚上好！今天来聊聊商店街的便利店！ | 晚上好！今天來聊聊商店街的便利商店！
chat se=Holo_Window@0.3 | 「おにぎりの新商品、気になる」 | "Now I want that new rice ball." | "신상 주먹밥 궁금하다" | “好想吃那个新品饭团” | 「好想吃那個新品飯糰」
chat | 「明日行ってみる」 | "I'll go tomorrow." | "내일 가 볼게" | “明天去看看” | 「明天去看看」
ruvi R?_45_HeartA | ほんと！？お店の人、きっと喜びます！ | Really!? The shopkeeper will be so happy! | 정말!? 가게 분이 분명 좋아하실 거예요! | 真的！？店里的人一定会很开心！ | 真的！？店裡的人一定會很開心！
bg=04 bgm=Story_Main@1 - | 次の日。コンビニの前には、小さな行列ができていた。 | The next day, a small line had formed in front of the store. | 다음 날, 편의점 앞에는 작은 줄이 생겨 있었다. | 第二天，便利店门口排起了小小的队伍。 | 第二天，便利商店門口排起了小小的隊伍。
town | ルヴィちゃん！配信を見たってお客さんが来てくれたよ！ | Ruvi! Customers came because they saw your stream! | 루비야! 방송 봤다고 손님들이 와 줬어! | 露薇！有客人说是看了你的直播才来的！ | 露薇！有客人說是看了你的直播才來的！
ruvi R=:Surprised R!Bounce*2 R?_36_ConfettiB_Pop | ほんとに……！配信で、町が動いた……！ | Really...! My stream actually moved the town...! | 정말로……! 방송으로 마을이 움직였어……! | 真的……！直播让小镇动起来了……！ | 真的……！直播讓小鎮動起來了……！
mgr L=mgr:Smiling | いい顔になってきたわね。 | You're starting to look the part. | 좋은 얼굴이 되어 가네. | 你的表情越来越像样了。 | 你的表情越來越像樣了。
ruvi R=:Smiling | この町、もっともっと<r="にぎ">賑</r>やかにしたいです！ | I want to make this town livelier and livelier! | 이 마을, 더더욱 북적이게 만들고 싶어요! | 我想让这座小镇变得更加热闹！ | 我想讓這座小鎮變得更加熱鬧！
mgr L=:Normal | 町の掲示板にも、新しい頼みごとがまた貼られていたわよ。 | There are new requests up on the town noticeboard, by the way. | 마을 게시판에 새 부탁이 또 붙어 있더라. | 镇上的布告栏上，又贴出了新的委托哦。 | 鎮上的布告欄上，又貼出了新的委託喔。
ruvi R!Nod | 全部、引き受けます！……ひとつずつ！ | I'll take them all! ...One at a time! | 전부 맡을게요! ……하나씩! | 我全都接下！……一件一件来！ | 我全都接下！……一件一件來！
"""

EP03 = """
oldA R=ruvi:Normal bg=05 bgm=Story_Main@1 | 川向こうの通り、また店が開くそうだよ。 | They say the shops across the river are opening again. | 강 건너 거리에 가게가 다시 연다더라. | 听说河对岸那条街，又要开店了。 | 聽說河對岸那條街，又要開店了。
ruvi R=:Surprised R?_07_ExclamationA | ほんとですか！？ | Really!? | 정말요!? | 真的吗！？ | 真的嗎！？
oldB | ゲームセンターも戻ってくるって。わしらが若いころは、毎晩にぎやかだったもんだ。 | Even the arcade's coming back. When we were young, it was lively there every night. | 오락실도 돌아온대. 우리 젊었을 땐 밤마다 시끌벅적했지. | 连游戏厅也要回来了。我们年轻的时候，那里每晚都很热闹。 | 連遊樂場也要回來了。我們年輕的時候，那裡每晚都很熱鬧。
ruvi R=:Smiling R!Bounce | 行ってみたい！ゲームセンター！ | I want to go! To the arcade! | 가 보고 싶어! 오락실! | 好想去！游戏厅！ | 好想去！遊樂場！
oldA | あんたの配信のおかげで、町に活気が戻ってきた。 | Thanks to your streams, the town's getting its spark back. | 네 방송 덕분에 마을에 활기가 돌아왔어. | 多亏了你的直播，小镇又有了活力。 | 多虧了你的直播，小鎮又有了活力。
ruvi R=:Embarrassed R?_17_Embarrassed | そ、そんな。わたしはしゃべってるだけで……。 | Oh, no, I just talk, that's all... | 아, 아니에요. 전 그냥 떠들기만 했는걸요……. | 哪、哪有。我只是在聊天而已……。 | 哪、哪有。我只是在聊天而已……。
oldB | しゃべるだけで人が集まるなら、そりゃあ立派な才能さ。 | If talking brings people together, that's a real talent. | 떠드는 것만으로 사람이 모인다면, 그건 훌륭한 재능이지. | 光是聊天就能聚集人气，那可是了不起的才能。 | 光是聊天就能聚集人氣，那可是了不起的才能。
ruvi R=:Questioning | 昔は、川向こうにも人がたくさんいたんですか？ | Were there lots of people across the river, back then? | 옛날엔 강 건너에도 사람이 많았어요? | 以前河对岸也有很多人吗？ | 以前河對岸也有很多人嗎？
oldA | ああ。橋の上で夏祭りをやってな。屋台がずらっと並んで、夜通し歌が聞こえたもんさ。 | Oh yes. We held a summer festival on the bridge. Stalls in a long row, and singing all night long. | 그럼. 다리 위에서 여름 축제를 했지. 포장마차가 줄지어 서고, 밤새 노랫소리가 들렸어. | 是啊。桥上办过夏日祭典。小摊排成一长溜，歌声一整夜都没停过。 | 是啊。橋上辦過夏日祭典。小攤排成一長溜，歌聲一整夜都沒停過。
oldB | 歌といえば……あの頃は、噴水広場でよく歌っていた娘がいたなあ。 | Speaking of singing... there was a girl who often sang in the fountain plaza in those days. | 노래 하니까 말인데…… 그 시절엔 분수 광장에서 자주 노래하던 아가씨가 있었지. | 说到唱歌……那时候，常有个姑娘在喷泉广场唱歌呢。 | 說到唱歌……那時候，常有個姑娘在噴泉廣場唱歌呢。
ruvi R=:Surprised R?_28_NoticeLine | 歌っていた娘……？ | A girl who sang...? | 노래하던 아가씨……? | 唱歌的姑娘……？ | 唱歌的姑娘……？
oldA | 町いちばんの歌い手だった。……まあ、昔の話だ。さ、行っておいで。 | The finest singer in town. ...Well, that's ancient history. Off you go now. | 마을 최고의 가수였지. ……뭐, 옛날 얘기야. 자, 다녀오렴. | 是镇上最好的歌手。……唉，都是陈年旧事了。好了，去吧。 | 是鎮上最好的歌手。……唉，都是陳年舊事了。好了，去吧。
ruvi R=:Smiling R!Bounce | はい！行ってきます！ | Okay! I'm off! | 네! 다녀오겠습니다! | 好！我出发了！ | 好！我出發了！
bg=06 se=Hokou - | 橋を渡ると、シャッターの閉まった店の間に、真新しい看板がひとつ光っていた。 | Across the bridge, between rows of shuttered shops, one brand-new sign was shining. | 다리를 건너자, 셔터가 내려진 가게들 사이로 새 간판 하나가 빛나고 있었다. | 过了桥，在一排拉下卷帘门的店铺之间，一块崭新的招牌正闪着光。 | 過了橋，在一排拉下鐵捲門的店鋪之間，一塊嶄新的招牌正閃著光。
ruvi R=:Surprised R?_38_Sparkle | ゲームセンター……本当に開いてる！ | The arcade... it's really open! | 오락실…… 진짜로 열었어! | 游戏厅……真的开了！ | 遊樂場……真的開了！
mgr L=mgr:Smiling se=Dash | 走らないの。……でも、いい場所ね。 | No running. ...It is a nice spot, though. | 뛰지 마. ……그래도 좋은 곳이네. | 别跑。……不过，这地方真不错。 | 別跑。……不過，這地方真不錯。
ruvi | マネージャーさん！ここで配信の企画、できませんか？ | Manager! Could we do a stream event here? | 매니저님! 여기서 방송 기획 못 할까요? | 经纪人！能不能在这里办个直播企划？ | 經紀人！能不能在這裡辦個直播企劃？
mgr L=:Normal | 町に人が増えれば、こういうお店はもっと増えるわ。地区が広がれば、建てられるものも増える。 | As the town grows, more shops like this will open. The more districts open, the more we can build. | 마을에 사람이 늘면 이런 가게도 더 늘어날 거야. 지구가 넓어지면 지을 수 있는 것도 늘고. | 镇上人多了，这样的店也会更多。街区扩大了，能建的东西也会增加。 | 鎮上人多了，這樣的店也會更多。街區擴大了，能建的東西也會增加。
ruvi R=:Serious R!Nod | じゃあ、まずはデスクでしっかり準備して、いい配信をします！ | Then first I'll prepare properly at my desk and put on a good stream! | 그럼 우선 책상에서 제대로 준비해서 좋은 방송을 할게요! | 那我先在桌前好好准备，做一场好直播！ | 那我先在桌前好好準備，做一場好直播！
mgr L=:Smiling | その意気よ。準備が配信の半分だからね。 | That's the spirit. Preparation is half of any stream. | 그 기세야. 준비가 방송의 절반이니까. | 就是这股劲。准备可是直播的一半。 | 就是這股勁。準備可是直播的一半。
bg=01 bgm=Story_Main@1 - | 事務所に戻ったルヴィは、デスクに向かってノートを広げた。 | Back at the office, Ruvi sat at her desk and opened a notebook. | 사무소로 돌아온 루비는 책상에 앉아 노트를 펼쳤다. | 回到事务所，露薇在桌前摊开了笔记本。 | 回到事務所，露薇在桌前攤開了筆記本。
ruvi R=:Questioning R?_03_QuestionB_Dots | トークの話題、ゲームの予定、歌の練習……。やること、いっぱい。 | Talk topics, game plans, singing practice... So much to do. | 토크 주제, 게임 계획, 노래 연습……. 할 일이 한가득. | 聊天话题、游戏计划、练歌……要做的事好多。 | 聊天話題、遊戲計畫、練歌……要做的事好多。
ruvi R=:Smiling | でも、ぜんぶ楽しみ。 | But I'm looking forward to all of it. | 그래도 전부 기대돼. | 不过，每一件都让人期待。 | 不過，每一件都讓人期待。
se=Chime mgr L=mgr:Normal | 町内会から連絡。川向こうの通り、正式に開放されたって。 | News from the neighbourhood council. The street across the river is officially open. | 주민회에서 연락 왔어. 강 건너 거리가 정식으로 개방됐대. | 居委会来消息了。河对岸的街道正式开放了。 | 里民會來消息了。河對岸的街道正式開放了。
ruvi R!Bounce*2 R?_36_ConfettiB_Pop | やった！町がひとつ、大きくなった！ | Yes! The town just got a little bigger! | 해냈다! 마을이 한 뼘 커졌어! | 太好了！小镇又变大了一圈！ | 太好了！小鎮又變大了一圈！
mgr L=:Smiling | 次は、あなたの配信がもっと大きくなる番ね。 | Next, it's your stream's turn to get bigger. | 다음은 네 방송이 더 커질 차례네. | 接下来，轮到你的直播变得更大了。 | 接下來，輪到你的直播變得更大了。
"""

EP04 = """
mgr L=mgr:Smiling R=ruvi:Normal bg=02 bgm=Story_Main@1 | 今日は台本どおりに進めてみましょう。 | Tonight, let's try following a script. | 오늘은 대본대로 진행해 보자. | 今天试试照着剧本来。 | 今天試試照著劇本來。
ruvi R=:Surprised R?_09_ExclamationQuestion | 台本！？わたし、いつもその場のノリでしゃべってました……。 | A script!? I always just say whatever comes to mind... | 대본!? 저 늘 그때그때 떠오르는 대로 말했는데……. | 剧本！？我一直都是想到什么说什么……。 | 劇本！？我一直都是想到什麼說什麼……。
mgr L=:Normal | だから練習。流れが決まっていれば、見ている人も安心できるの。 | That's why we practise. When the flow is set, the viewers can relax too. | 그러니까 연습하는 거야. 흐름이 정해져 있으면 보는 사람도 안심할 수 있어. | 所以才要练习。流程定好了，观众看着也安心。 | 所以才要練習。流程定好了，觀眾看著也安心。
mgr | オープニング、お便りコーナー、ミニゲーム、エンディング。時間は全部で一時間。 | Opening, letters corner, a mini-game, ending. One hour in total. | 오프닝, 사연 코너, 미니게임, 엔딩. 전부 합쳐서 한 시간. | 开场、来信环节、小游戏、结尾。总共一个小时。 | 開場、來信單元、小遊戲、結尾。總共一個小時。
ruvi R=:Worried | <r="か">噛</r>まないように……噛まないように……。 | Don't stumble... don't stumble... | 말 꼬이지 않게…… 말 꼬이지 않게……. | 别吃螺丝……别吃螺丝……。 | 別吃螺絲……別吃螺絲……。
mgr L=:Smiling | 噛んでもいいの。台本は地図、あなたは旅人。道に迷ったら戻ればいいだけ。 | It's fine if you stumble. The script is a map and you're the traveller. If you get lost, just find your way back. | 꼬여도 괜찮아. 대본은 지도고, 너는 여행자. 길을 잃으면 돌아오면 돼. | 吃螺丝也没关系。剧本是地图，你是旅人。迷路了，回来就好。 | 吃螺絲也沒關係。劇本是地圖，你是旅人。迷路了，回來就好。
ruvi R=:Smiling R!Nod | 地図と、旅人……。はい、行ってきます！ | A map and a traveller... Right, here I go! | 지도와 여행자……. 네, 다녀오겠습니다! | 地图和旅人……好，我出发了！ | 地圖和旅人……好，我出發了！
se=Button_Click bgm=Story_Stream@1 still=01 ruvi | こんばんルヴィ！今日はなんと、台本つきでお送りします！ | Good evening! Tonight, believe it or not, we're doing it with a script! | 안녕하루비! 오늘은 무려 대본이 있는 방송이에요! | 晚上好！今天居然是带剧本的直播！ | 晚上好！今天居然是帶劇本的直播！
chat se=Holo_Window@0.3 | 「台本（ほんとにある？）」 | "A script (is there really one?)" | "대본 (진짜 있음?)" | “剧本（真的有吗？）” | 「劇本（真的有嗎？）」
ruvi R=:Tsukkomi R?_29_ReactionPon | ありますー！ほら、ここに！……あっ、一ページ飛ばしてた。 | There is! See, right here! ...Oops, I skipped a page. | 있거든요! 봐요, 여기! ……앗, 한 페이지 건너뛰었다. | 有的啦！你看，就在这儿！……啊，跳过了一页。 | 有的啦！你看，就在這兒！……啊，跳過了一頁。
chat | 「草」 | "LOL" | "ㅋㅋㅋ" | “草” | 「笑死」
chat | 「台本どおりなのに、なぜかいちばん面白い」 | "It's scripted, yet somehow it's the funniest one yet." | "대본대로인데 왜 제일 웃기지" | “明明照着剧本，却莫名最好笑” | 「明明照著劇本，卻莫名最好笑」
ruvi R=:Embarrassed R?_61_BlushSmoke | もー！ちゃんと戻ります！お便りコーナー！ | Hey! I'm getting back on track! Letters corner! | 아이참! 제대로 돌아갈게요! 사연 코너! | 真是的！我会回到正轨的！来信环节！ | 真是的！我會回到正軌的！來信單元！
chat | 「ラジオネーム・川向こうの常連です。ゲームセンターで会えますか？」 | "From 'Arcade Regular': will we ever meet you at the arcade?" | "닉네임 '강 건너 단골'입니다. 오락실에서 만날 수 있나요?" | “笔名‘河对岸的常客’：能在游戏厅见到你吗？” | 「筆名『河對岸的常客』：能在遊樂場見到你嗎？」
ruvi R=:Smiling R!Bounce | もちろん！今度、みんなで遊べる企画を考えますね！ | Of course! I'll think up an event where we can all play together! | 물론이죠! 다음에 다 같이 놀 수 있는 기획을 생각해 볼게요! | 当然！下次想个大家能一起玩的企划！ | 當然！下次想個大家能一起玩的企劃！
ruvi R=:Serious | 続いてはミニゲーム！台本によると……「早口言葉、三連発」。 | Next up, a mini-game! According to the script... "three tongue twisters in a row". | 다음은 미니게임! 대본에 따르면…… '잰말놀이 3연발'. | 接下来是小游戏！剧本上写着……“绕口令三连发”。 | 接下來是小遊戲！劇本上寫著……「繞口令三連發」。
chat | 「いきなり難易度高い」 | "That's a steep difficulty spike." | "갑자기 난이도 높네" | “难度一下子就上来了” | 「難度一下子就上來了」
ruvi R=:Cornered R?_58_Dizzy | なまむぎなまごめなまたまご！……なまむぎなまもめ……なまむ……。 | She sells seashells by the seashore! ...She shells sea sells... she sho... | 간장 공장 공장장은 강 공장장! ……간장 공장 공장장은 공 강장장…… 간장 공…… | 吃葡萄不吐葡萄皮！……吃葡萄不吐皮葡萄……吃葡…… | 吃葡萄不吐葡萄皮！……吃葡萄不吐皮葡萄……吃葡……
chat | 「噛んだ」「かわいい」「三回目で崩壊してて草」 | "Tripped." "Cute." "Totally fell apart on round three, LOL." | "꼬였다" "귀여워" "세 번째에 무너지는 거 웃기다" | “吃螺丝了”“好可爱”“第三遍就崩了笑死” | 「吃螺絲了」「好可愛」「第三遍就崩了笑死」
ruvi R=:Embarrassed R?_17_Embarrassed | 台本さん、なんでこんなの入れたんですかー！ | Dear script, why would you put this in here!? | 대본님, 왜 이런 걸 넣은 거예요~! | 剧本大人，为什么要放这种东西进来啦——！ | 劇本大人，為什麼要放這種東西進來啦——！
mgr L=:Smiling L?_32_Laugh | （カンペ：「盛り上がってるから、もう一回」） | (Cue card: "The chat loves it. One more time.") | (큐카드: '반응 좋으니까 한 번 더') | （提词板：“气氛正好，再来一次”） | （提詞板：「氣氛正好，再來一次」）
still=- bgm=Story_Main@1 se=Haishin_end - | 一時間後。台本の最後のページに、ルヴィは小さく丸をつけた。 | An hour later, Ruvi drew a little circle on the last page of the script. | 한 시간 뒤, 루비는 대본 마지막 페이지에 작게 동그라미를 쳤다. | 一小时后，露薇在剧本最后一页画了一个小小的圆圈。 | 一小時後，露薇在劇本最後一頁畫了一個小小的圓圈。
mgr L=:Smiling L!Nod | 時間ぴったり。途中の脱線も、ちゃんと戻ってこられたわね。 | Right on time. And you found your way back after every detour. | 시간 딱 맞췄어. 중간에 샌 것도 제대로 돌아왔고. | 时间刚刚好。中途跑题也都绕回来了。 | 時間剛剛好。中途跑題也都繞回來了。
ruvi R=:TiredSmile R?_19_ReliefSigh | 地図があると、迷ってもこわくないんですね。 | With a map, getting lost isn't so scary. | 지도가 있으니까 길을 잃어도 무섭지 않네요. | 有了地图，迷路也不可怕了。 | 有了地圖，迷路也不可怕了。
mgr L=:Normal | 台本の配信は、落ち着いて見られるって評判になるわ。方針を使い分けていきましょう。 | Scripted streams get known as easy to watch. Let's mix up our approach from now on. | 대본 방송은 편하게 볼 수 있다는 평을 받을 거야. 방침을 골라 가며 해 보자. | 剧本直播会被评价为看着安心。以后我们灵活切换方针吧。 | 劇本直播會被評價為看著安心。以後我們靈活切換方針吧。
ruvi R=:Smiling | はい！次は、もっと上手に脱線します！ | Yes! Next time, I'll go off-script even better! | 네! 다음엔 더 능숙하게 샐게요! | 好！下次我会更巧妙地跑题！ | 好！下次我會更巧妙地跑題！
mgr L=:Exasperated L?_22_Sweat | ……そこは頑張らなくていいの。 | ...That part you don't need to work on. | ……그건 열심히 안 해도 돼. | ……那方面就不用努力了。 | ……那方面就不用努力了。
"""

EP05 = """
- R=ruvi:Normal bg=07 bgm=Story_Main@1 se=Hokou | 噴水広場。お使いの帰り道、ルヴィはふと足を止めた。 | The fountain plaza. On her way back from an errand, Ruvi suddenly stopped. | 분수 광장. 심부름을 마치고 돌아오던 루비는 문득 걸음을 멈췄다. | 喷泉广场。跑完腿回来的路上，露薇忽然停下了脚步。 | 噴泉廣場。跑完腿回來的路上，露薇忽然停下了腳步。
ruvi R=:Surprised R?_28_NoticeLine | ……歌？ | ...Singing? | ……노래? | ……歌声？ | ……歌聲？
bgm=Story_Live@1.5 still=02 - | <r="ふんすい">噴水</r>のそばで、ひとりの女性が歌っていた。澄んだ声が、広場じゅうに広がっていく。 | By the fountain, a woman was singing. Her clear voice spread across the whole plaza. | 분수 옆에서 한 여성이 노래하고 있었다. 맑은 목소리가 광장 전체로 퍼져 나갔다. | 喷泉旁，一位女性正在唱歌。清澈的歌声传遍了整个广场。 | 噴泉旁，一位女性正在唱歌。清澈的歌聲傳遍了整個廣場。
ruvi R=:Smiling R?_44_NoteB_Around | きれい……。 | So beautiful... | 예쁘다……. | 好美……。 | 好美……。
still=- rav L=rav:Smiling L!Approach R=:Surprised | あら、新人さん？いい目をしてるわね。 | Oh, a newcomer? You've got good eyes. | 어머, 신인이니? 눈빛이 좋네. | 哎呀，是新人吗？眼神不错嘛。 | 哎呀，是新人嗎？眼神不錯嘛。
ruvi R!Bounce | あっ、あの！ルヴィっていいます！配信をやってて……！ | Ah, um! I'm Ruvi! I stream, and... | 앗, 저기! 루비라고 해요! 방송을 하고 있어서……! | 啊，那个！我叫露薇！我在做直播……！ | 啊，那個！我叫露薇！我在做直播……！
rav L!ReturnToPosition | ラヴラダよ。昔ちょっとだけ、歌を歌っていたの。 | I'm Ravurada. I used to sing a little, long ago. | 라브라다야. 옛날에 잠깐 노래를 했었어. | 我叫拉芙拉达。以前稍微唱过一阵子歌。 | 我叫拉芙拉達。以前稍微唱過一陣子歌。
ruvi R=:Normal | 噴水の前で歌ってた……すごくきれいな声でした。 | You were singing by the fountain... Your voice was so beautiful. | 분수 앞에서 부르시던 노래…… 정말 예쁜 목소리였어요. | 您在喷泉前唱歌……声音真的好美。 | 您在噴泉前唱歌……聲音真的好美。
rav L=:Normal | ありがとう。あなたも歌うの？ | Thank you. Do you sing too? | 고마워. 너도 노래하니? | 谢谢。你也唱歌吗？ | 謝謝。妳也唱歌嗎？
ruvi R=:Troubled R?_23_SweatA_Random | え、えっと……屋上でこっそり、くらいです。配信ではまだ……。 | W-well... only secretly, up on the roof. Not on stream yet... | 어, 그게…… 옥상에서 몰래 부르는 정도예요. 방송에선 아직……. | 呃、那个……只在屋顶偷偷唱过。直播里还没有……。 | 呃、那個……只在屋頂偷偷唱過。直播裡還沒有……。
rav L=:Smiling L?_30_Halo | 屋上、ね。……ふふ、やっぱり。 | The roof, hm? ...Heh. I thought so. | 옥상이라. ……후후, 역시. | 屋顶啊。……呵呵，果然。 | 屋頂啊。……呵呵，果然。
ruvi R=:Questioning R?_01_QuestionA | やっぱり？ | You thought so? | 역시요? | 果然？ | 果然？
rav L=:Normal | なんでもないわ。ねえ、子どものころ、なりたかったものはある？ | Never mind. Tell me, when you were little, what did you want to be? | 아무것도 아니야. 있지, 어렸을 때 되고 싶었던 게 있어? | 没什么。对了，你小时候想成为什么样的人？ | 沒什麼。對了，妳小時候想成為什麼樣的人？
ruvi R=:EyesClosed | ……歌手、です。テレビで見た歌姫みたいに、たくさんの人の前で歌いたかった。 | ...A singer. I wanted to sing in front of lots of people, like a diva I once saw on TV. | ……가수요. 텔레비전에서 본 디바처럼, 많은 사람 앞에서 노래하고 싶었어요. | ……歌手。我想像电视上看到的歌姬那样，在很多人面前唱歌。 | ……歌手。我想像電視上看到的歌姬那樣，在很多人面前唱歌。
ruvi R=:MelancholySmile | でも、いつのまにか、言えなくなってました。 | But somewhere along the way, I stopped saying it out loud. | 그런데 어느새 말할 수 없게 됐어요. | 可是不知不觉，就说不出口了。 | 可是不知不覺，就說不出口了。
bg=08 bgm=Story_Main@2 rav L=:Smiling | 歌はね、届けたい人がいるときにいちばん響くの。 | A song rings truest when there's someone you want it to reach. | 노래는 말이야, 닿고 싶은 사람이 있을 때 가장 울려. | 歌声啊，在有想传达的人时，才最能打动人心。 | 歌聲啊，在有想傳達的人時，才最能打動人心。
rav | あなたには、画面の向こうにもう届けたい人がいるでしょう？ | And you already have people on the other side of the screen you want to reach, don't you? | 너에겐 이미 화면 너머에 닿고 싶은 사람들이 있잖아? | 你在屏幕那一头，已经有想传达的人了吧？ | 妳在螢幕那一頭，已經有想傳達的人了吧？
ruvi R=:Surprised R?_27_LightBulb | ……はい。ふたりから始まって、今はもっとたくさん。 | ...Yes. It started with two, and now there are many more. | ……네. 두 명에서 시작해서, 지금은 훨씬 많아요. | ……嗯。从两个人开始，现在已经多了很多。 | ……嗯。從兩個人開始，現在已經多了很多。
rav L=:Normal | なら、いつか歌ってみなさい。準備ができたと思ったときでいいわ。 | Then sing for them someday. Whenever you feel ready. | 그럼 언젠가 불러 봐. 준비됐다고 생각될 때면 돼. | 那就总有一天唱给他们听吧。等你觉得准备好了再说。 | 那就總有一天唱給他們聽吧。等妳覺得準備好了再說。
ruvi R=:Serious R!Nod | ……はい。約束します。 | ...I will. I promise. | ……네. 약속할게요. | ……好。我答应你。 | ……好。我答應妳。
rav L!LeaveLeft/Slow | 楽しみにしているわ、ルヴィ。 | I'll be looking forward to it, Ruvi. | 기대하고 있을게, 루비. | 我很期待哦，露薇。 | 我很期待喔，露薇。
L=- ruvi R=:Questioning R?_03_QuestionB_Dots | あの声……どこかで聞いたような。 | That voice... I feel like I've heard it somewhere. | 그 목소리…… 어디선가 들은 것 같은데. | 那个声音……好像在哪里听过。 | 那個聲音……好像在哪裡聽過。
- | 夕暮れの噴水が、きらきらと光を跳ね返していた。 | In the dusk, the fountain scattered glittering light. | 해 질 녘의 분수가 반짝반짝 빛을 튕겨 내고 있었다. | 黄昏中的喷泉，闪闪地折射着光芒。 | 黃昏中的噴泉，閃閃地折射著光芒。
bg=01 bgm=Story_Op_Inst_Loop@1.5 - | 事務所に戻ると、ルヴィはノートの最後のページに、小さく何かを書きこんだ。 | Back at the office, Ruvi wrote something small on the last page of her notebook. | 사무소로 돌아온 루비는 노트 마지막 페이지에 작게 무언가를 적었다. | 回到事务所，露薇在笔记本的最后一页，小小地写下了什么。 | 回到事務所，露薇在筆記本的最後一頁，小小地寫下了什麼。
ruvi R=:Smiling | 「いつか、歌の配信をする」。……約束、だもんね。 | "Someday, I'll do a singing stream." ...It's a promise, after all. | '언젠가 노래 방송을 한다'. ……약속이니까. | “总有一天，要做唱歌直播”。……毕竟是约定嘛。 | 「總有一天，要做唱歌直播」。……畢竟是約定嘛。
mgr L=mgr:Questioning se=Door_Open | 何を書いてるの？ | What are you writing? | 뭘 쓰고 있어? | 在写什么？ | 在寫什麼？
ruvi R=:Embarrassed R!VerticalShake R?_17_Embarrassed | な、なんでもないです！ | N-nothing at all! | 아, 아무것도 아니에요! | 没、没什么！ | 沒、沒什麼！
"""

EPISODES = [('Ep01', EP01, 1), ('Ep02', EP02, 1), ('Ep03', EP03, 1), ('Ep04', EP04, 1), ('Ep05', EP05, 1)]
